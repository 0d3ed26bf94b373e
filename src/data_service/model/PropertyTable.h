// The one table in which a model class declares its stored properties: name, accessors, and the
// optional KeyNameAttribute and DefaultValueAttribute of each, plus FirstLetterLowercaseAttribute
// for the class. The kind of each property follows from its declared type.
#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "data_service/model/BaseModel.h"
#include "data_service/model/DefaultValueAttribute.h"
#include "data_service/json/EnumText.h"
#include "data_service/model/FirstLetterLowercaseAttribute.h"
#include "data_service/model/KeyNameAttribute.h"
#include "data_service/model/ModelProperty.h"
#include "data_service/internal/PropertyKinds.h"

// Filled by BaseModel::DescribeProperties overrides, base class first:
//
//   void UserInfo::DescribeProperties(PropertyTable& table) const {
//     Model::DescribeProperties(table);
//     table.Add("PlayCount", &UserInfo::PlayCount, &UserInfo::SetPlayCount, DefaultValueAttribute(0));
//   }
//
// A property whose type has no kind (a 16-bit integer, a list of enums, a nullable number, a
// pointer to BaseModel itself, ...) is accepted and silently not stored.
class PropertyTable {
 public:
  struct Entry {
    ModelProperty property;
    bool keyNameGiven = false;
  };

  // `subject` is an object of the class being described; every accessor must belong to it.
  explicit PropertyTable(const BaseModel& subject) : subject(subject) {}

  template <typename Getter, typename Setter, typename... Attributes>
  PropertyTable& Add(std::string_view name, Getter get, Setter set, const Attributes&... attributes) {
    using G = DataServiceInternal::GetterOf<Getter>;
    using S = DataServiceInternal::SetterOf<Setter>;
    using V = typename G::Value;
    static_assert(std::same_as<V, typename S::Value>, "the getter and the setter must use the same type");
    constexpr PropertyType kind = DataServiceInternal::KindOf<V>();
    if constexpr (kind != PropertyType::None) {
      using GetClass = typename G::Class;
      using SetClass = typename S::Class;
      static_assert(std::derived_from<GetClass, BaseModel> && std::derived_from<SetClass, BaseModel>,
                    "accessors must be members of a model class");
      if (!dynamic_cast<const GetClass*>(&subject) || !dynamic_cast<const SetClass*>(&subject)) {
        throw std::logic_error("Property " + std::string(name) + " belongs to another model class");
      }
      Entry entry;
      ModelProperty& p = entry.property;
      p.Property.Name = std::string(name);
      p.Property.DeclaredType = typeid(V);
      p.Property.Get = [get](const BaseModel& obj) -> PropertyValue {
        return DataServiceInternal::Wrap<V>(std::invoke(get, static_cast<const GetClass&>(obj)));
      };
      p.Property.Set = [set](BaseModel& obj, PropertyValue&& value) {
        std::invoke(set, static_cast<SetClass&>(obj), DataServiceInternal::Unwrap<V>(std::move(value)));
      };
      if constexpr (kind == PropertyType::Enum) {
        p.Property.EnumToText = [](int64_t number) {
          return EnumText::Name(static_cast<V>(static_cast<std::underlying_type_t<V>>(number)));
        };
        p.Property.EnumFromText = [](std::string_view text) {
          return static_cast<int64_t>(static_cast<std::underlying_type_t<V>>(EnumText::Parse<V>(text)));
        };
      } else if constexpr (kind == PropertyType::Model) {
        p.Property.CreateModel =
            &DataServiceInternal::CreateModelOf<typename DataServiceInternal::SharedModel<V>::Class>;
      } else if constexpr (kind == PropertyType::ListModel) {
        p.Property.CreateModel = &DataServiceInternal::CreateModelOf<
            typename DataServiceInternal::SharedModel<typename V::value_type>::Class>;
      }
      p.PropertyType = kind;
      p.KeyName = p.Property.Name;
      p.FirstGenericType = DataServiceInternal::FirstGenericTypeOf<V>();
      (Apply(entry, attributes), ...);
      entries.push_back(std::move(entry));
    }
    return *this;
  }

  PropertyTable& ClassAttribute(FirstLetterLowercaseAttribute) {
    firstLetterLowercase = true;
    return *this;
  }

  const std::vector<Entry>& Entries() const { return entries; }
  bool FirstLetterLowercase() const { return firstLetterLowercase; }

 private:
  static void Apply(Entry& entry, const KeyNameAttribute& attribute) {
    entry.property.KeyName = attribute.KeyName();
    entry.keyNameGiven = true;
  }
  static void Apply(Entry& entry, const DefaultValueAttribute& attribute) {
    entry.property.DefaultValue = attribute.Value();
  }

  const BaseModel& subject;
  std::vector<Entry> entries;
  bool firstLetterLowercase = false;
};
