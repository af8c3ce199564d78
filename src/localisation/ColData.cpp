/*
 * Implements the list operations of a sheet row on top of its vector of texts. Operations that
 * take an index go through a range check first, so a bad index ends in an exception that names the
 * row.
 */
#include "localisation/ColData.h"

#include <algorithm>
#include <stdexcept>

namespace tx {

// A negative length gives a row without texts instead of a huge size after the cast.
ColData::ColData(std::string _id, int length)
    : id(std::move(_id)), data(static_cast<std::size_t>(std::max(length, 0))) {}

// `limit` is exclusive: a row of 3 texts accepts 0 to 2 when read and reports "outside 0..2" for
// 3.
void ColData::Check(int index, int limit) const {
    if (index < 0 || index >= limit)
        throw std::out_of_range("row \"" + id + "\": index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(limit - 1));
}

std::string& ColData::operator[](int index) {
    Check(index, Count());
    return data[static_cast<std::size_t>(index)];
}

const std::string& ColData::operator[](int index) const {
    Check(index, Count());
    return data[static_cast<std::size_t>(index)];
}

void ColData::Insert(int index, std::string item) {
    // One more than Count() is allowed, so an insert at the end appends.
    Check(index, Count() + 1);
    data.insert(data.begin() + index, std::move(item));
}

bool ColData::Remove(const std::string& item) {
    const int index = IndexOf(item);
    if (index < 0) return false;
    data.erase(data.begin() + index);
    return true;
}

void ColData::RemoveAt(int index) {
    Check(index, Count());
    data.erase(data.begin() + index);
}

int ColData::IndexOf(const std::string& item) const {
    const auto it = std::find(data.begin(), data.end(), item);
    return it == data.end() ? -1 : static_cast<int>(it - data.begin());
}

void ColData::CopyTo(std::span<std::string> array, int arrayIndex) const {
    // The sign is tested first, because the cast would turn a negative index into a huge one.
    if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + data.size() > array.size())
        throw std::out_of_range("row \"" + id + "\": " + std::to_string(data.size()) + " texts do not fit at index " +
                                std::to_string(arrayIndex) + " of " + std::to_string(array.size()));
    std::copy(data.begin(), data.end(), array.begin() + arrayIndex);
}

}  // namespace tx
