#pragma once

#include <type_traits>
#include <utility>
#include <variant>

namespace Kerrowan::Controller
{

// One record of a closed set of classes that share the base `Base`, held by value: copied, moved and compared like
// any value, and the comparison sees the class, so a plain record never equals a TriPeaks one with the same members.
// Reads as a pointer to the base (`record->CardNumber`, `*record`); `As<T>()` gives the record as its own class.
template <class Base, class... Classes> class AnyRecord
{
    static_assert((std::is_base_of_v<Base, Classes> && ...), "AnyRecord holds classes that derive from Base");

public:
    AnyRecord() = default; // the first class, default-constructed

    template <class T>
    requires(std::is_same_v<std::remove_cvref_t<T>, Classes> || ...) AnyRecord(T&& record)
        : _record(std::forward<T>(record)) // NOLINT(google-explicit-constructor): a record is one
    {
    }

    const Base& operator*() const
    {
        return std::visit([](const auto& record) -> const Base& { return record; }, _record);
    }
    Base& operator*()
    {
        return std::visit([](auto& record) -> Base& { return record; }, _record);
    }
    const Base* operator->() const { return &**this; }
    Base* operator->() { return &**this; }

    template <class T> bool Is() const { return std::holds_alternative<T>(_record); }
    template <class T> const T* As() const { return std::get_if<T>(&_record); }
    template <class T> T* As() { return std::get_if<T>(&_record); }

    bool operator==(const AnyRecord&) const = default;

private:
    std::variant<Classes...> _record;
};

} // namespace Kerrowan::Controller
