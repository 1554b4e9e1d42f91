/*
 * Copies and compares lists of owned records element by element, in order. The record class must
 * offer a Clone() whose result converts to the list's pointer type.
 */
#pragma once

#include <memory>
#include <vector>

namespace Kerrowan::Controller
{

// Record lists own polymorphic records, so copies and comparisons go through Clone() and the records' ==.
template <class T> std::vector<std::unique_ptr<T>> CloneRecords(const std::vector<std::unique_ptr<T>>& records)
{
    std::vector<std::unique_ptr<T>> copy;
    copy.reserve(records.size());
    for (const auto& record : records)
    {
        // A null entry stays null, so the copy keeps the same length and positions.
        copy.push_back(record ? record->Clone() : nullptr);
    }
    return copy;
}

template <class T> bool SameRecords(const std::vector<std::unique_ptr<T>>& a, const std::vector<std::unique_ptr<T>>& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (!a[i] || !b[i])
        {
            // Two nulls at the same place are equal; one null against a record is not.
            if (a[i] || b[i])
            {
                return false;
            }
            continue;
        }
        if (!(*a[i] == *b[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace Kerrowan::Controller
