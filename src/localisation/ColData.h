#pragma once
// One row of a language sheet: the identifier and one text per language column, in the order
// of the controller's languageOrder. It can be used as a list of its texts. It reports itself
// as read-only (IsReadOnly) as sheet rows are meant to be, yet the changing operations work.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/content/TypeInfo.h"

namespace tx {

class ColData {
public:
    std::string id;
    std::vector<std::string> data;

    ColData() = default;
    // `length` empty texts.
    ColData(std::string _id, int length);

    int Count() const { return static_cast<int>(data.size()); }
    bool IsReadOnly() const { return true; }
    // Index checked: throws std::out_of_range naming the row and the index.
    std::string& operator[](int index);
    const std::string& operator[](int index) const;
    void Add(std::string item) { data.push_back(std::move(item)); }
    void Insert(int index, std::string item);  // 0..Count(); else std::out_of_range
    bool Remove(const std::string& item);      // the first equal text; false when none
    void RemoveAt(int index);
    void Clear() { data.clear(); }
    bool Contains(const std::string& item) const { return IndexOf(item) >= 0; }
    int IndexOf(const std::string& item) const;  // -1 when absent
    // Copies every text into `array` from `arrayIndex`; std::out_of_range when it does not fit.
    void CopyTo(std::span<std::string> array, int arrayIndex) const;

    auto begin() { return data.begin(); }
    auto end() { return data.end(); }
    auto begin() const { return data.begin(); }
    auto end() const { return data.end(); }

    static void Reflect(TypeInfo<ColData>& t) { t.Field("id", &ColData::id).Field("data", &ColData::data); }

private:
    void Check(int index, int limit) const;
};

}  // namespace tx
