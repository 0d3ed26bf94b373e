// Compile-time classification of a property's declared type into its kind, and the conversions
// between the declared type and PropertyValue. This is what replaces run-time reflection.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "data_service/model/BaseModel.h"
#include "data_service/model/PropertyInfo.h"
#include "data_service/model/PropertyType.h"

namespace DataServiceInternal {

// A class strictly derived from BaseModel (BaseModel itself does not count).
template <typename T>
concept StrictModel = std::derived_from<T, BaseModel> && !std::same_as<T, BaseModel>;

// Depending on the platform int64_t is long or long long; testing sign and size accepts both,
// where same_as would miss one of them.
template <typename T>
concept SignedInt64 = std::signed_integral<T> && sizeof(T) == sizeof(int64_t);

template <typename V>
struct SharedModel : std::false_type {};
// Matches only a std::shared_ptr to a strict model: std::shared_ptr<BaseModel>, or a pointer to an
// unrelated class, falls to the primary template and so has no kind. T must be a complete class
// here, since the derivation test needs it.
template <StrictModel T>
struct SharedModel<std::shared_ptr<T>> : std::true_type {
  using Class = T;
};

template <typename V>
struct ListOf : std::false_type {};
// Any allocator is accepted, so V may differ from the vector type that a PropertyValue holds;
// ConvertVector bridges the two.
template <typename E, typename A>
struct ListOf<std::vector<E, A>> : std::true_type {
  using Element = E;
};

// The kind tests in the order of the design: the first match wins, no match means not stored.
template <typename V>
constexpr PropertyType KindOf() {
  if constexpr (std::same_as<V, int32_t>) {
    return PropertyType::Int;
  } else if constexpr (SignedInt64<V>) {
    return PropertyType::Long;
  } else if constexpr (std::same_as<V, std::string> || std::same_as<V, std::optional<std::string>>) {
    return PropertyType::String;
  } else if constexpr (std::same_as<V, bool>) {
    return PropertyType::Bool;
  } else if constexpr (std::same_as<V, float>) {
    return PropertyType::Float;
  } else if constexpr (std::same_as<V, double>) {
    return PropertyType::Double;
  } else if constexpr (std::is_enum_v<V>) {
    return PropertyType::Enum;
  } else if constexpr (SharedModel<V>::value) {
    return PropertyType::Model;
  } else if constexpr (ListOf<V>::value) {
    using E = typename ListOf<V>::Element;
    // Fewer types are accepted as elements than as plain properties: a vector of enumerations, of
    // std::optional<std::string> or of vectors gets None.
    if constexpr (std::same_as<E, int32_t>) return PropertyType::ListInt;
    else if constexpr (SignedInt64<E>) return PropertyType::ListLong;
    else if constexpr (std::same_as<E, std::string>) return PropertyType::ListString;
    else if constexpr (std::same_as<E, bool>) return PropertyType::ListBool;
    else if constexpr (std::same_as<E, float>) return PropertyType::ListFloat;
    else if constexpr (std::same_as<E, double>) return PropertyType::ListDouble;
    else if constexpr (SharedModel<E>::value) return PropertyType::ListModel;
    else return PropertyType::None;
  } else {
    return PropertyType::None;
  }
}

// The same element sequence in another vector type (a no-op move when the types agree).
template <typename To, typename From>
To ConvertVector(From&& from) {
  // Same type: an rvalue gives up its buffer, while a const reference from a getter is copied.
  if constexpr (std::same_as<std::remove_cvref_t<From>, To>) {
    return To(std::forward<From>(from));
  } else {
    To to;
    to.reserve(from.size());
    // auto&& also binds to the temporary proxies that iterating a std::vector<bool> yields, which
    // auto& would not.
    for (auto&& element : from) to.push_back(static_cast<typename To::value_type>(element));
    return to;
  }
}

// Turns a getter's result into the one representation its kind is stored in; Unwrap is the
// inverse, so a change to a branch here needs the matching change there. V is the declared type
// without const or reference, and R is whatever the getter returned. V must have a kind: for an
// unsupported plain type the last branch does not compile, as ListOf<V> then has no Element.
template <typename V, typename R>
PropertyValue Wrap(R&& got) {
  constexpr PropertyType kind = KindOf<V>();
  if constexpr (kind == PropertyType::Int || kind == PropertyType::Bool || kind == PropertyType::Float ||
                kind == PropertyType::Double) {
    return PropertyValue(static_cast<V>(got));
  } else if constexpr (kind == PropertyType::Long) {
    return PropertyValue(static_cast<int64_t>(got));
  } else if constexpr (kind == PropertyType::String) {
    // A plain std::string becomes an engaged optional, so empty text stays distinct from null.
    return PropertyValue(std::optional<std::string>(std::forward<R>(got)));
  } else if constexpr (kind == PropertyType::Enum) {
    // Goes through the underlying type and then to 64 bits. With a uint64_t base,
    // 18446744073709551615 is carried as -1, and the casts in Unwrap turn it back into the same
    // value.
    return PropertyValue(static_cast<int64_t>(static_cast<std::underlying_type_t<V>>(got)));
  } else if constexpr (kind == PropertyType::Model) {
    return PropertyValue(std::shared_ptr<BaseModel>(std::forward<R>(got)));
  } else if constexpr (kind == PropertyType::ListModel) {
    // Copies the pointers, not the models: the list shares its objects with the property, and null
    // elements stay null.
    return PropertyValue(std::vector<std::shared_ptr<BaseModel>>(got.begin(), got.end()));
  } else if constexpr (kind == PropertyType::ListLong) {
    return PropertyValue(ConvertVector<std::vector<int64_t>>(std::forward<R>(got)));
  } else {
    return PropertyValue(ConvertVector<std::vector<typename ListOf<V>::Element>>(std::forward<R>(got)));
  }
}

// The value must hold the alternative Wrap chooses for V; std::get throws std::bad_variant_access
// on any other. The value is consumed: texts, lists and models are moved out of it.
template <typename V>
V Unwrap(PropertyValue&& value) {
  constexpr PropertyType kind = KindOf<V>();
  if constexpr (kind == PropertyType::Int || kind == PropertyType::Bool || kind == PropertyType::Float ||
                kind == PropertyType::Double) {
    return std::get<V>(value);
  } else if constexpr (kind == PropertyType::Long) {
    return static_cast<V>(std::get<int64_t>(value));
  } else if constexpr (kind == PropertyType::String) {
    auto& text = std::get<std::optional<std::string>>(value);
    if constexpr (std::same_as<V, std::string>) {
      // A plain std::string cannot express null, so null text reads as empty.
      return text ? std::move(*text) : std::string();
    } else {
      // text is a named reference, so without std::move the return would copy the string.
      return std::move(text);
    }
  } else if constexpr (kind == PropertyType::Enum) {
    return static_cast<V>(static_cast<std::underlying_type_t<V>>(std::get<int64_t>(value)));
  } else if constexpr (kind == PropertyType::Model) {
    // The mapping only creates objects of the declared class, so the cast is exact.
    using T = typename SharedModel<V>::Class;
    return std::static_pointer_cast<T>(std::get<std::shared_ptr<BaseModel>>(std::move(value)));
  } else if constexpr (kind == PropertyType::ListModel) {
    using T = typename SharedModel<typename ListOf<V>::Element>::Class;
    auto& models = std::get<std::vector<std::shared_ptr<BaseModel>>>(value);
    V list;
    list.reserve(models.size());
    // Moving each pointer hands over its ownership without touching the reference count.
    for (auto& model : models) list.push_back(std::static_pointer_cast<T>(std::move(model)));
    return list;
  } else if constexpr (kind == PropertyType::ListLong) {
    // Stored as int64_t elements whatever the declared 64-bit type, so a vector of the other one
    // is converted element by element.
    return ConvertVector<V>(std::get<std::vector<int64_t>>(std::move(value)));
  } else {
    return ConvertVector<V>(std::get<std::vector<typename ListOf<V>::Element>>(std::move(value)));
  }
}

// The element type of a list kind, the element class for ListModel.
template <typename V>
std::optional<std::type_index> FirstGenericTypeOf() {
  if constexpr (ListOf<V>::value) {
    using E = typename ListOf<V>::Element;
    if constexpr (SharedModel<E>::value) {
      return std::type_index(typeid(typename SharedModel<E>::Class));
    } else {
      // Also reached for a vector whose element has no kind, so a result here does not prove that
      // the property is stored; KindOf decides that.
      return std::type_index(typeid(E));
    }
  } else {
    return std::nullopt;
  }
}

// Each instantiation has the same signature, so a pointer to it can serve as a factory for any
// model class. T needs a default constructor.
template <typename T>
std::shared_ptr<BaseModel> CreateModelOf() {
  return std::make_shared<T>();
}

// Member-function accessors: `R (C::*)() const` getters and `void (C::*)(P)` setters.
template <typename F>
struct GetterOf;
// Value drops const and reference: a getter returning const std::string& gives std::string, which
// the exact type tests in KindOf need.
template <typename C, typename R>
struct GetterOf<R (C::*)() const> {
  using Class = C;
  using Value = std::remove_cvref_t<R>;
};
// noexcept is part of a function's type, so such getters need their own match; they inherit the
// members of the plain form.
template <typename C, typename R>
struct GetterOf<R (C::*)() const noexcept> : GetterOf<R (C::*)() const> {};

// Left undefined, so a setter of another shape, such as one that returns a value, fails to
// compile.
template <typename F>
struct SetterOf;
template <typename C, typename P>
struct SetterOf<void (C::*)(P)> {
  using Class = C;
  using Value = std::remove_cvref_t<P>;
};
template <typename C, typename P>
struct SetterOf<void (C::*)(P) noexcept> : SetterOf<void (C::*)(P)> {};

}  // namespace DataServiceInternal
