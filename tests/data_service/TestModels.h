// Model classes the data service tests share: one with every kind of property, and small ones
// that each show one mapping rule.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data_service/json/EnumMember.h"
#include "data_service/model/Model.h"
#include "data_service/model/PropertyTable.h"

// Supplies the enums and Model subclasses that the tests convert to and from JSON. Each class
// keeps its state in private fields behind getters and setters, and overrides DescribeProperties
// to register those pairs in a PropertyTable under a name. An override calls its base class first,
// so inherited entries come before its own, and attributes passed along with an entry adjust its
// default or key. Shade has a name list and a gap before 5, while Level has neither, which
// separates parsing by name from parsing by number.
enum class Shade { None, Light, Dark = 5 };

// The unnamed parameter carries no information; its type alone selects this overload for Shade.
inline std::span<const EnumMember<Shade>> EnumMembers(Shade) {
  // The array must be static because the returned span only points at it; a plain local array
  // would be gone once the function returns. A new enumerator needs a row here to have a name.
  static constexpr EnumMember<Shade> members[] = {
      {Shade::None, "None"}, {Shade::Light, "Light"}, {Shade::Dark, "Dark"}};
  return members;
}

// The uint8_t base limits values to 0 through 255, which the parser tests use to check that "256"
// and "-1" give Zero.
enum class Level : uint8_t { Zero, One, Two };  // no names declared: stored by number

// The smallest model, also used as the nested child and list element of EveryKind. Its size of 0
// is what a test sees when a list element was null.
class Part : public Model {
 public:
  static std::string_view ClassName() { return "Part"; }
  int Size() const { return size; }
  void SetSize(int value) { size = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    // Without this call, entries registered by the base class would be missing from the table.
    Model::DescribeProperties(table);
    // The entry holds member function pointers and no value, so it describes the class and not
    // this particular object.
    table.Add("Size", &Part::Size, &Part::SetSize);
  }

 private:
  int size = 0;
};

class EveryKind : public Model {
 public:
  static std::string_view ClassName() { return "EveryKind"; }

  int Count() const { return count; }
  void SetCount(int value) { count = value; }
  int64_t Total() const { return total; }
  void SetTotal(int64_t value) { total = value; }
  const std::string& Text() const { return text; }
  // Setters of larger types take their argument by value and move it into the field, so a
  // temporary is not copied.
  void SetText(std::string value) { text = std::move(value); }
  const std::optional<std::string>& Note() const { return note; }
  // The optional keeps "no note" distinct from an empty note, a difference that Text cannot
  // express.
  void SetNote(std::optional<std::string> value) { note = std::move(value); }
  bool Flag() const { return flag; }
  void SetFlag(bool value) { flag = value; }
  float Ratio() const { return ratio; }
  void SetRatio(float value) { ratio = value; }
  double Precise() const { return precise; }
  void SetPrecise(double value) { precise = value; }
  Shade Tone() const { return tone; }
  void SetTone(Shade value) { tone = value; }
  Level Grade() const { return grade; }
  void SetGrade(Level value) { grade = value; }
  const std::shared_ptr<Part>& Child() const { return child; }
  // The pointer is shared, not cloned: a change made to the Part through another owner shows up
  // here too. Null means that there is no child.
  void SetChild(std::shared_ptr<Part> value) { child = std::move(value); }
  const std::vector<int>& Ints() const { return ints; }
  void SetInts(std::vector<int> value) { ints = std::move(value); }
  const std::vector<int64_t>& Longs() const { return longs; }
  void SetLongs(std::vector<int64_t> value) { longs = std::move(value); }
  const std::vector<std::string>& Strings() const { return strings; }
  void SetStrings(std::vector<std::string> value) { strings = std::move(value); }
  const std::vector<bool>& Bools() const { return bools; }
  void SetBools(std::vector<bool> value) { bools = std::move(value); }
  const std::vector<float>& Floats() const { return floats; }
  void SetFloats(std::vector<float> value) { floats = std::move(value); }
  const std::vector<double>& Doubles() const { return doubles; }
  void SetDoubles(std::vector<double> value) { doubles = std::move(value); }
  const std::vector<std::shared_ptr<Part>>& Parts() const { return parts; }
  // Elements may be null here, but Parser::ConvertListModel throws std::invalid_argument when it
  // meets one.
  void SetParts(std::vector<std::shared_ptr<Part>> value) { parts = std::move(value); }
  // Not a stored kind: neither written nor read.
  int16_t Small() const { return small; }
  void SetSmall(int16_t value) { small = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    // Add returns the table, which allows the chain. Small is registered like the others although
    // its int16_t type is not a stored kind, so it is the type that excludes it and not a missing
    // entry.
    table.Add("Count", &EveryKind::Count, &EveryKind::SetCount)
        .Add("Total", &EveryKind::Total, &EveryKind::SetTotal)
        .Add("Text", &EveryKind::Text, &EveryKind::SetText)
        .Add("Note", &EveryKind::Note, &EveryKind::SetNote)
        .Add("Flag", &EveryKind::Flag, &EveryKind::SetFlag)
        .Add("Ratio", &EveryKind::Ratio, &EveryKind::SetRatio)
        .Add("Precise", &EveryKind::Precise, &EveryKind::SetPrecise)
        .Add("Tone", &EveryKind::Tone, &EveryKind::SetTone)
        .Add("Grade", &EveryKind::Grade, &EveryKind::SetGrade)
        .Add("Child", &EveryKind::Child, &EveryKind::SetChild)
        .Add("Ints", &EveryKind::Ints, &EveryKind::SetInts)
        .Add("Longs", &EveryKind::Longs, &EveryKind::SetLongs)
        .Add("Strings", &EveryKind::Strings, &EveryKind::SetStrings)
        .Add("Bools", &EveryKind::Bools, &EveryKind::SetBools)
        .Add("Floats", &EveryKind::Floats, &EveryKind::SetFloats)
        .Add("Doubles", &EveryKind::Doubles, &EveryKind::SetDoubles)
        .Add("Parts", &EveryKind::Parts, &EveryKind::SetParts)
        .Add("Small", &EveryKind::Small, &EveryKind::SetSmall);
  }

 private:
  int count = 0;
  int64_t total = 0;
  std::string text;
  // Starts without a value, whereas text starts as an empty string.
  std::optional<std::string> note;
  bool flag = false;
  float ratio = 0;
  double precise = 0;
  // Scalars and enums need an initializer, since they would otherwise hold indeterminate values in
  // a new object; the strings, vectors and pointers start out empty by themselves.
  Shade tone = Shade::None;
  Level grade = Level::Zero;
  std::shared_ptr<Part> child;
  std::vector<int> ints;
  std::vector<int64_t> longs;
  std::vector<std::string> strings;
  std::vector<bool> bools;
  std::vector<float> floats;
  std::vector<double> doubles;
  std::vector<std::shared_ptr<Part>> parts;
  int16_t small = 0;
};

// Declared defaults and key names.
class Tuned : public Model {
 public:
  static std::string_view ClassName() { return "Tuned"; }
  int Lives() const { return lives; }
  void SetLives(int value) { lives = value; }
  int64_t Coins() const { return coins; }
  void SetCoins(int64_t value) { coins = value; }
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  bool Sound() const { return sound; }
  void SetSound(bool value) { sound = value; }
  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  double Scale() const { return scale; }
  void SetScale(double value) { scale = value; }
  int Plain() const { return plain; }
  void SetPlain(int value) { plain = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    // Attributes follow the setter, and an entry can take several, as Name does. The default for
    // Coins is 1099511627776, beyond 32 bits; the shift needs the int64_t operand because shifting
    // a plain int by 40 is undefined. Plain has no attribute, for comparison.
    table.Add("Lives", &Tuned::Lives, &Tuned::SetLives, DefaultValueAttribute(7))
        .Add("Coins", &Tuned::Coins, &Tuned::SetCoins, DefaultValueAttribute(int64_t{1} << 40))
        .Add("Name", &Tuned::Name, &Tuned::SetName, DefaultValueAttribute("anon"), KeyNameAttribute("n"))
        .Add("Sound", &Tuned::Sound, &Tuned::SetSound, DefaultValueAttribute(true))
        .Add("Speed", &Tuned::Speed, &Tuned::SetSpeed, DefaultValueAttribute(1.5f))
        .Add("Scale", &Tuned::Scale, &Tuned::SetScale, DefaultValueAttribute(0.25))
        .Add("Plain", &Tuned::Plain, &Tuned::SetPlain);
  }

 private:
  // The fields start at zero or empty and not at the declared defaults, so a Lives of 7 must have
  // come from the attribute and not from construction.
  int lives = 0;
  int64_t coins = 0;
  std::string name;
  bool sound = false;
  float speed = 0;
  double scale = 0;
  int plain = 0;
};

// Lower-case keys, except where a key name is given; inherited by derived classes.
class Profile : public Model {
 public:
  static std::string_view ClassName() { return "Profile"; }
  int PlayCount() const { return playCount; }
  void SetPlayCount(int value) { playCount = value; }
  const std::string& NickName() const { return nickName; }
  void SetNickName(std::string value) { nickName = std::move(value); }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    // The class attribute covers the whole class: PlayCount is stored as "playCount". NickName has
    // an explicit key, which is used exactly as written, capitals included.
    table.ClassAttribute(FirstLetterLowercaseAttribute())
        .Add("PlayCount", &Profile::PlayCount, &Profile::SetPlayCount)
        .Add("NickName", &Profile::NickName, &Profile::SetNickName, KeyNameAttribute("Nick_Name"));
  }

 private:
  int playCount = 0;
  std::string nickName;
};

class ProProfile : public Profile {
 public:
  static std::string_view ClassName() { return "ProProfile"; }
  int Rank() const { return rank; }
  void SetRank(int value) { rank = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    // This must call Profile's version and not Model's, or PlayCount, NickName and the lower-case
    // rule would be lost. With the rule inherited, Rank is stored as "rank".
    Profile::DescribeProperties(table);
    table.Add("Rank", &ProProfile::Rank, &ProProfile::SetRank);
  }

 private:
  int rank = 0;
};
