// Data batches: one transaction and one completion for many puts and deletes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataServiceFixture.h"

using dstest::Clash;
using dstest::DataServiceTest;
using dstest::Note;
using dstest::Stray;

namespace {

class Batch : public DataServiceTest {
 protected:
  void SetUp() override {
    Open();
    RecordEvents();
    callsAtStart = trace->Calls().size();
  }
  // The store calls made since the test's own requests began.
  std::vector<std::string> Calls() const {
    auto all = trace->Calls();
    return {all.begin() + static_cast<std::ptrdiff_t>(callsAtStart), all.end()};
  }
  size_t callsAtStart = 0;
};

}  // namespace

TEST_F(Batch, CachesAtOnceThenNotifiesInBatchOrderAndCompletesLast) {
  db->Put<Note>(Note::Make("old", "o"));
  Drain();
  events.clear();
  callsAtStart = trace->Calls().size();

  DataBatch batch = db->NewDataBatch();
  batch.Put<Note>(Note::Make("a", "1"));
  batch.Delete<Note>("old");
  batch.Put<Note>(Note::Make("b", "2"));
  EXPECT_NE(db->Get<Note>("old"), nullptr);  // adding changes nothing yet
  EXPECT_EQ(db->Get<Note>("a"), nullptr);
  bool done = false;
  batch.Execute([&] {
    events.push_back("batch done");
    done = true;
  });
  EXPECT_EQ(db->Get<Note>("a")->Text(), "1");
  EXPECT_EQ(db->Get<Note>("old"), nullptr);
  EXPECT_EQ(db->Get<Note>("b")->Text(), "2");
  EXPECT_TRUE(batch.ActionQueue().empty());
  ASSERT_TRUE(Pump([&] { return done; }));
  EXPECT_EQ(events, (std::vector<std::string>{"Add a=1", "Change a=1", "Delete old", "Change none", "Add b=2",
                                              "Change b=2", "batch done"}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"BEGIN", "Insert Note a", "Delete Note old", "Insert Note b", "END"}));
}

TEST_F(Batch, ExecutedTwiceRunsItsItemsOnce) {
  DataBatch batch = db->NewDataBatch();
  batch.Put<Note>(Note::Make("a", "1"));
  int completions = 0;
  batch.Execute([&] { ++completions; });
  batch.Execute([&] { ++completions; });
  ASSERT_TRUE(Pump([&] { return completions == 2; }));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"BEGIN", "Insert Note a", "END", "BEGIN", "END"}));
  EXPECT_EQ(events, (std::vector<std::string>{"Add a=1", "Change a=1"}));
}

TEST_F(Batch, JoinsAnOpenTransactionInsteadOfCommitting) {
  db->BeginTransaction();
  bool done = false;
  DataBatch batch = db->NewDataBatch();
  batch.Put<Note>(Note::Make("a", "1"));
  batch.Execute([&] { done = true; });
  ASSERT_TRUE(Pump([&] { return done; }));
  storetest::RawDb raw(DbPath());
  EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM Note"), "0");
  bool ended = false;
  db->EndTransaction([&] { ended = true; });
  ASSERT_TRUE(Pump([&] { return ended; }));
  EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM Note"), "1");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"BEGIN", "Insert Note a", "END"}));
}

TEST_F(Batch, EmptyListsCompleteAtOnceAndQueueNothing) {
  bool put = false, deleted = false;
  db->PutList<Note>({}, [&] { put = true; });
  db->DeleteList<Note>({}, [&] { deleted = true; });
  EXPECT_TRUE(put);
  EXPECT_TRUE(deleted);
  Drain();
  EXPECT_TRUE(Calls().empty());
}

TEST_F(Batch, ListsRunAsOneBatch) {
  bool done = false;
  db->PutList<Note>({Note::Make("a", "1"), Note::Make("b", "2")});
  db->DeleteList<Note>({"a", "b"}, [&] { done = true; });
  EXPECT_TRUE(db->GetAll<Note>().empty());
  ASSERT_TRUE(Pump([&] { return done; }));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"BEGIN", "Insert Note a", "Insert Note b", "END", "BEGIN",
                                               "Delete Note a", "Delete Note b", "END"}));
}

TEST_F(Batch, AFailingItemIsReportedAloneAndTheRestCommits) {
  auto clash = std::make_shared<Clash>();
  clash->SetId("c");
  bool done = false;
  DataBatch batch = db->NewDataBatch();
  batch.Put<Note>(Note::Make("a", "1"));
  batch.Put<Clash>(clash);
  batch.Put<Note>(Note::Make("b", "2"));
  batch.Execute([&] {
    events.push_back("batch done");
    done = true;
  });
  ASSERT_TRUE(Pump([&] { return done; }));
  EXPECT_EQ(events,
            (std::vector<std::string>{"Add a=1", "Change a=1", "Error", "Add b=2", "Change b=2", "batch done"}));
  EXPECT_EQ(db->Get<Clash>("c"), clash);
  storetest::RawDb raw(DbPath());
  EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM Note"), "2");
}

// Checked before anything moves: a batch with a class that was never registered leaves no
// begin behind, so later writes are not held in a transaction that never ends.
TEST_F(Batch, AnUnregisteredClassFailsOnTheCallerAndQueuesNothing) {
  DataBatch batch = db->NewDataBatch();
  batch.Put<Note>(Note::Make("a", "1"));
  batch.Put<Stray>(std::make_shared<Stray>());
  EXPECT_THROW(batch.Execute(), std::logic_error);
  EXPECT_EQ(db->Get<Note>("a"), nullptr);
  EXPECT_EQ(batch.ActionQueue().size(), 2u);

  db->Put<Note>(Note::Make("b", "2"));
  Drain();
  storetest::RawDb raw(DbPath());
  EXPECT_EQ(raw.Scalar("SELECT Id FROM Note"), "b");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Insert Note b"}));
  EXPECT_THROW(batch.Put<Note>(nullptr), std::invalid_argument);
}

// Another connection reading the file makes the commit fail as busy, which leaves SQLite's
// transaction open. The service has to come out of it, or every later batch would join that
// transaction: nothing would be committed again, and its lock would shut out every reader.
TEST_F(Batch, AFailedCommitLeavesNoTransactionBehindForLaterBatches) {
  storetest::RawDb reader(DbPath());
  reader.Exec("BEGIN; SELECT COUNT(*) FROM Note;");
  bool firstDone = false;
  db->PutList<Note>({Note::Make("a", "1")}, [&] { firstDone = true; });
  ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
  Drain();
  EXPECT_FALSE(firstDone);  // its end failed, so its completion never runs
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].DataAction->ActionType, DataActionType::EndTransaction);
  reader.Exec("COMMIT;");

  bool secondDone = false;
  db->PutList<Note>({Note::Make("b", "2")}, [&] { secondDone = true; });
  ASSERT_TRUE(Pump([&] { return secondDone; }));
  storetest::RawDb raw(DbPath());
  EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM Note WHERE Id = 'b'"), "1");
  EXPECT_EQ(errors.size(), 1u);
}
