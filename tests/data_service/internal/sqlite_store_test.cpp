// The SQLite table store and its wrapper, on real database files in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "data_service/internal/DataConnection.h"
#include "data_service/internal/SqliteDatabase.h"
#include "data_service/internal/SqliteException.h"

using DataServiceInternal::CellValue;
using DataServiceInternal::DataConnection;
using DataServiceInternal::DataTable;
using DataServiceInternal::SqliteDatabase;
using DataServiceInternal::SqliteException;
using DataServiceInternal::StoredRows;

namespace {

// Gives the text of the SqliteException that f throws, or a marker when f throws nothing, so that
// a missing failure shows up as a text mismatch. An exception of another type passes through and
// fails the test.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const SqliteException& e) {
    return e.what();
  }
  return "(no SqliteException)";
}

class Store : public ::testing::Test {
 protected:
  Store() {
    store.Init(path);
    store.Open();
  }
  // The order of these members matters: path is built from folder, and on destruction store goes
  // first, before the folder that holds its file.
  storetest::TempFolder folder;
  std::string path = folder.File("TestDb");
  DataConnection store;
};

}  // namespace

TEST_F(Store, CreatesTablesOfTheFixedFormatAndKeepsExistingRows) {
  store.CreateTableIfNotExist("UserInfo");
  storetest::RawDb raw(path);
  // sqlite_master keeps the statement as it was written, so this holds CreateTableIfNotExist to
  // the exact text, spacing included.
  EXPECT_EQ(raw.Scalar("SELECT sql FROM sqlite_master WHERE name = 'UserInfo'"),
            "CREATE TABLE UserInfo (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))");

  store.Insert("UserInfo", "u1", "{}");
  store.CreateTableIfNotExist("UserInfo");
  EXPECT_TRUE(store.IsExist("UserInfo", "u1"));
  EXPECT_EQ(store.GetListTable(), std::vector<std::string>{"UserInfo"});
  store.DropTableIfExist("UserInfo");
  store.DropTableIfExist("UserInfo");
  EXPECT_TRUE(store.GetListTable().empty());
}

TEST_F(Store, IdsAndTextsWithQuotesAreStoredAsThemselves) {
  store.CreateTableIfNotExist("M");
  // Pasted between quotes into a WHERE clause, this id would read Id = 'x' OR '1'='1' and match
  // each row. The row "plain" is there to show it: an update or delete that took the id as SQL
  // would change that row too.
  const std::string sneaky = "x' OR '1'='1";
  const std::string json = R"({"name":"O'Brien","q":"\"'"})";
  store.Insert("M", "plain", "p");
  store.Insert("M", sneaky, json);

  EXPECT_EQ(store.Get("M", sneaky), json);
  EXPECT_EQ(store.Get("M", "plain"), "p");
  store.Update("M", sneaky, "changed");
  EXPECT_EQ(store.Get("M", "plain"), "p");
  EXPECT_EQ(store.Get("M", sneaky), "changed");

  store.Delete("M", sneaky);
  EXPECT_FALSE(store.IsExist("M", sneaky));
  EXPECT_TRUE(store.IsExist("M", "plain"));
  EXPECT_FALSE(store.IsExist("M", "' OR 1=1 --"));
}

TEST_F(Store, MissingRowsReadAsEmptyAndAllRowsKeepStoreOrder) {
  store.CreateTableIfNotExist("M");
  // A missing row and an empty stored text both read as an empty string; IsExist is what tells
  // them apart.
  EXPECT_EQ(store.Get("M", "nope"), "");
  EXPECT_EQ(store.GetOne("M"), "");
  EXPECT_TRUE(store.GetAll("M").empty());
  EXPECT_FALSE(store.IsExist("M", "nope"));
  store.Update("M", "nope", "v");  // no row, no change
  store.Delete("M", "nope");
  EXPECT_TRUE(store.GetAll("M").empty());

  // The ids go in unsorted, so that reading by the primary key index (a, b, c) would differ from
  // row order (b, a, c).
  for (const char* id : {"b", "a", "c"}) store.Insert("M", id, std::string("v") + id);
  StoredRows expected{{"b", "vb"}, {"a", "va"}, {"c", "vc"}};  // a full scan goes in row order
  EXPECT_EQ(store.GetAll("M"), expected);
  EXPECT_EQ(store.GetOne("M"), "vb");
}

TEST_F(Store, OpenAndCloseFollowTheirStates) {
  EXPECT_EQ(MessageOf([&] { store.Open(); }), "There is already an open connection");
  store.Close();
  store.Close();
  EXPECT_EQ(MessageOf([&] { store.CreateTableIfNotExist("M"); }), "SQLite database is not open.");
  EXPECT_EQ(MessageOf([&] { store.GetAll("M"); }), "SQLite database is not open.");
  store.Open();
  store.CreateTableIfNotExist("M");
}

TEST_F(Store, FailuresRaiseTheirTexts) {
  EXPECT_EQ(MessageOf([&] { store.Get("Unregistered", "a"); }), "no such table: Unregistered (SQLite code 1)");
  store.CreateTableIfNotExist("M");
  store.Insert("M", "a", "1");
  // A statement SQLite cannot prepare gives SQLite's own text; one that fails while running gives
  // the fixed sentence with the cause in brackets. 1555 is the extended code for a primary key
  // conflict: 19 for a constraint plus 6 * 256.
  EXPECT_EQ(MessageOf([&] { store.Insert("M", "a", "2"); }),
            "Could not execute SQL statement. (SQLite: UNIQUE constraint failed: M.Id, code 1555)");
  EXPECT_EQ(store.Get("M", "a"), "1");

  DataServiceInternal::SqliteDatabase missingFolder(folder.File("no/such/folder/Db"));
  EXPECT_EQ(MessageOf([&] { missingFolder.Open(); }),
            "Could not open database file: " + folder.File("no/such/folder/Db") +
                " (SQLite: unable to open database file, code 14)");
  EXPECT_FALSE(missingFolder.IsConnectionOpen());
}

// A read-only file, a full disk and another process's lock each fail a write: the text keeps
// its start, which callers match, and says which of them it was.
TEST(SqliteWrapper, AFailedWriteSaysWhatRefusedIt) {
  struct Case {
    const char* name;
    std::function<void(SqliteDatabase&, storetest::RawDb&)> arrange;
    const char* cause;
  };
  const Case cases[] = {
      {"read-only", [](SqliteDatabase& db, storetest::RawDb&) { db.ExecuteQuery("PRAGMA query_only = 1"); },
       "(SQLite: attempt to write a readonly database, code 8)"},
      {"full",
       [](SqliteDatabase& db, storetest::RawDb&) {
         // With the page limit set to the pages already in use the file cannot grow, and the 64
         // KiB value below needs new pages.
         const CellValue pages = db.ExecuteScalar("PRAGMA page_count");
         db.ExecuteQuery("PRAGMA max_page_count = " + std::to_string(std::get<int32_t>(pages)));
       },
       "(SQLite: database or disk is full, code 13)"},
      {"locked",
       [](SqliteDatabase& db, storetest::RawDb& other) {
         // Without a timeout of 0 the insert would sit out the wait that an opened database has by
         // default before it reported the lock.
         db.ExecuteQuery("PRAGMA busy_timeout = 0");
         other.Exec("BEGIN EXCLUSIVE");
       },
       "(SQLite: database is locked, code 5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storetest::TempFolder folder;
    SqliteDatabase db(folder.File("Db"));
    db.Open();
    db.ExecuteNonQuery("CREATE TABLE M (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))");
    storetest::RawDb other(folder.File("Db"));
    c.arrange(db, other);
    const std::string big(64 * 1024, 'v');
    const DataServiceInternal::SqlParameter row[] = {std::string_view("a"), std::string_view(big)};
    EXPECT_EQ(MessageOf([&] { db.ExecuteNonQuery("INSERT INTO M (Id, Value) VALUES (?, ?)", row); }),
              std::string("Could not execute SQL statement. ") + c.cause);
  }
}

TEST_F(Store, AFailedStatementInsideATransactionLeavesItOpen) {
  store.CreateTableIfNotExist("M");
  store.Insert("M", "a", "1");
  store.BeginTransaction();
  store.Insert("M", "b", "2");
  // SQLite undoes the failing insert alone and keeps the transaction, so a, b and c make the 3
  // below. The count is read through a second connection, which sees committed rows and so also
  // shows that EndTransaction committed.
  EXPECT_THROW(store.Insert("M", "a", "dup"), SqliteException);
  store.Insert("M", "c", "3");
  store.EndTransaction();
  storetest::RawDb raw(path);
  EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM M"), "3");
}

// Statements are cached by text; a table dropped behind a cached statement must still report
// SQLite's own message, as an uncached run would.
TEST_F(Store, CachedStatementsReportWhatAFreshOneWould) {
  store.CreateTableIfNotExist("M");
  store.Insert("M", "a", "1");
  // Leaves the statement of IsExist in the cache, as the line above did for Insert, so that both
  // meet a table dropped by another connection.
  EXPECT_TRUE(store.IsExist("M", "a"));
  {
    storetest::RawDb other(path);
    other.Exec("DROP TABLE M");
  }
  EXPECT_EQ(MessageOf([&] { store.IsExist("M", "a"); }), "no such table: M (SQLite code 1)");
  EXPECT_EQ(MessageOf([&] { store.Insert("M", "b", "2"); }), "no such table: M (SQLite code 1)");
  // The same texts must work again once the table is back, so the failures may not leave a broken
  // statement in the cache.
  store.CreateTableIfNotExist("M");
  store.Insert("M", "b", "2");
  EXPECT_EQ(store.Get("M", "b"), "2");
}

TEST_F(Store, CellsThatAreNotTextFailToCollectExceptANullValue) {
  store.CreateTableIfNotExist("M");
  {
    storetest::RawDb raw(path);
    raw.Exec("INSERT INTO M (Id, Value) VALUES ('nullValue', NULL)");
    raw.Exec("INSERT INTO M (Id, Value) VALUES ('emptyValue', '')");
  }
  EXPECT_EQ(store.Get("M", "nullValue"), "");
  EXPECT_EQ(store.GetAll("M"), (StoredRows{{"nullValue", ""}, {"emptyValue", ""}}));

  store.CreateTableIfNotExist("N");
  {
    storetest::RawDb raw(path);
    raw.Exec("INSERT INTO N (Id, Value) VALUES (42, '{}')");  // TEXT affinity keeps '42'...
    raw.Exec("CREATE TABLE Loose (Id, Value)");               // ...so use a table without one
    raw.Exec("INSERT INTO Loose VALUES (42, '{}')");
    raw.Exec("CREATE TABLE Numeric (Id TEXT, Value)");
    raw.Exec("INSERT INTO Numeric VALUES ('a', 7)");
  }
  EXPECT_EQ(store.Get("N", "42"), "{}");
  // Here the Id cell is an integer, and in Numeric it is the Value cell: neither is turned into
  // text, and the whole read fails rather than skipping the row.
  EXPECT_THROW(store.GetAll("Loose"), std::runtime_error);
  EXPECT_THROW(store.Get("Numeric", "a"), std::runtime_error);
}

TEST_F(Store, TableNamesThatAreNotIdentifiersAreRefused) {
  // SQL takes no bound parameter for a table name, so the name has to become part of the statement
  // text and is checked first. The refusals cover an empty name, a leading digit, a blank, a quote
  // and a semicolon.
  for (const char* bad : {"", "M; DROP TABLE M", "1M", "M N", "M'"}) {
    EXPECT_THROW(store.CreateTableIfNotExist(bad), std::invalid_argument) << bad;
  }
  EXPECT_TRUE(store.GetListTable().empty());
}

TEST(SqliteStoreFile, ACorruptFileFailsWithSqlitesMessage) {
  storetest::TempFolder folder;
  const std::string path = folder.File("Corrupt");
  // The stream is a temporary, closed at the end of this line, so the bytes are in the file before
  // the store opens it.
  std::ofstream(path) << std::string(4096, 'z');
  DataConnection store;
  store.Init(path);
  store.Open();  // SQLite reads the file lazily
  EXPECT_EQ(MessageOf([&] { store.CreateTableIfNotExist("M"); }), "file is not a database (SQLite code 26)");
  EXPECT_EQ(MessageOf([&] { store.GetAll("M"); }), "file is not a database (SQLite code 26)");
}

TEST(SqliteWrapper, CellsAreTypedByTheirSqliteType) {
  storetest::TempFolder folder;
  SqliteDatabase db(folder.File("Cells"));
  db.Open();
  const DataServiceInternal::SqlParameter bound[] = {std::string_view("bound")};
  DataTable t = db.ExecuteQuery("SELECT 7 AS i, 2.5 AS f, 'héllo' AS s, x'00ff' AS b, NULL AS n, ? AS p", bound);
  ASSERT_EQ(t.Columns, (std::vector<std::string>{"i", "f", "s", "b", "n", "p"}));
  ASSERT_EQ(t.Rows.size(), 1u);
  const auto& row = t.Rows[0];
  EXPECT_EQ(row["i"], CellValue(int32_t{7}));
  EXPECT_EQ(row["f"], CellValue(2.5));
  EXPECT_EQ(row["s"], CellValue(std::string("héllo")));
  EXPECT_EQ(row["b"], CellValue(std::vector<uint8_t>{0x00, 0xff}));
  EXPECT_EQ(row["n"], CellValue());
  EXPECT_EQ(row["p"], CellValue(std::string("bound")));
  // An unknown column gives the same empty cell as a NULL does.
  EXPECT_EQ(row["absent"], CellValue());

  EXPECT_EQ(MessageOf([&] { t.AddRow({int32_t{1}}); }),
            "The number of values in the row must match the number of column");
  // SELECT 1 is valid but returns a row, which ExecuteNonQuery takes as a failure; there is no
  // SQLite error to add, so the fixed sentence stands alone.
  EXPECT_EQ(MessageOf([&] { db.ExecuteNonQuery("SELECT 1"); }), "Could not execute SQL statement.");
  EXPECT_EQ(MessageOf([&] { db.ExecuteNonQuery("NOT SQL"); }), "near \"NOT\": syntax error (SQLite code 1)");
}

// Another connection's write lock (the sqlite3 shell, a backup) is waited out, not failed at once.
TEST(SqliteWrapper, ABusyDatabaseIsWaitedForBeforeAStatementFails) {
  storetest::TempFolder folder;
  SqliteDatabase db(folder.File("Busy"));
  db.Open();
  const CellValue timeout = db.ExecuteScalar("PRAGMA busy_timeout");
  ASSERT_TRUE(std::holds_alternative<int32_t>(timeout));
  EXPECT_GE(std::get<int32_t>(timeout), 1000);
}

// The result code beside the message tells a damaged file from a refusal of the device, which
// the fixed messages of a failed step do not.
TEST(SqliteStoreFile, FailuresCarrySqlitesResultCode) {
  // -1 means that no SqliteException was thrown. It has to differ from 0, the code of a failure
  // raised by the wrapper itself.
  auto codeOf = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const SqliteException& e) {
      return e.Code();
    }
    return -1;
  };
  storetest::TempFolder folder;
  {
    const std::string path = folder.File("Corrupt");
    std::ofstream(path) << std::string(4096, 'z');
    DataConnection store;
    store.Init(path);
    store.Open();
    EXPECT_EQ(codeOf([&] { store.CreateTableIfNotExist("M"); }), SQLITE_NOTADB);
  }
  {
    DataConnection store;
    store.Init(folder.File("Plain"));
    store.Open();
    store.CreateTableIfNotExist("M");
    store.Insert("M", "a", "1");
    EXPECT_EQ(codeOf([&] { store.GetAll("Missing"); }), SQLITE_ERROR);
    // Code gives the primary result code, though the message carries the extended one: 1555 modulo
    // 256 is 19, SQLITE_CONSTRAINT.
    EXPECT_EQ(codeOf([&] { store.Insert("M", "a", "again"); }), SQLITE_CONSTRAINT);
    store.Close();
    EXPECT_EQ(codeOf([&] { store.GetAll("M"); }), 0) << "the wrapper's own failure";
  }
  {
    // A folder where the file should be: here Open itself fails, unlike the corrupt file, which
    // opens and fails on first use.
    std::filesystem::create_directory(folder.File("Folder"));
    DataConnection store;
    store.Init(folder.File("Folder"));
    EXPECT_EQ(codeOf([&] { store.Open(); }), SQLITE_CANTOPEN);
  }
}
