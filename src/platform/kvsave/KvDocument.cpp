/*
 * Reads save-file text into an ordered list of entries and writes such a list back. Parse moves
 * one KvReader through the whole text and hands it to ReadEntry for each key, which keeps the
 * exact text of the entry and, for a known type, its parsed value as well. ToText joins only the
 * stored texts and never looks at the values, so whatever changes a value must rebuild its text,
 * as Set does. Keys stay unique because Parse rejects a repeated key and Set overwrites in place.
 */
#include "platform/kvsave/KvDocument.h"

#include <algorithm>

#include "platform/kvsave/KvFormatError.h"
#include "platform/kvsave/KvReader.h"

namespace tx {
namespace {

constexpr std::string_view kTypeMember = "__type";
constexpr std::string_view kValueMember = "value";

KvDocument::Entry ReadEntry(KvReader& reader, std::string key) {
    const std::size_t start = reader.Position();
    std::optional<std::string> typeName;
    std::optional<std::string_view> valueText;
    std::size_t valueAt = 0;

    // The member's value is an object; its text is kept exactly, whatever else it holds.
    KvReader probe = reader;
    // The probe is a copy, so skipping with it leaves the reader before the entry, ready for the
    // member-by-member pass below. The view starts at the opening brace, without the space before
    // it.
    const std::string_view whole = probe.SkipValue();

    reader.Expect('{', "'{' opening the entry of a key");
    if (!reader.TryConsume('}')) {
        do {
            const std::size_t memberAt = reader.Position();
            const KvReader::Name name = reader.ReadName();
            reader.Expect(':', "':' after a member name");
            if (name.quoted && name.text == kTypeMember) {
                if (typeName) throw KvFormatError("at byte " + std::to_string(memberAt) + ": second \"__type\"");
                typeName = reader.ReadString();
            } else if (name.quoted && name.text == kValueMember) {
                if (valueText) throw KvFormatError("at byte " + std::to_string(memberAt) + ": second \"value\"");
                // Skipping the space first makes valueAt the offset of the value's first byte, the
                // same byte valueText begins with.
                reader.SkipSpace();
                valueAt = reader.Position();
                // Only the span is taken here, because "value" may come before "__type" and cannot
                // be parsed until the type is known.
                valueText = reader.SkipValue();
            } else {
                reader.SkipValue();  // kept in the entry's text
            }
        } while (reader.TryConsume(','));
        reader.Expect('}', "',' or '}' in the entry of a key");
    }
    if (!typeName || !valueText) {
        throw KvFormatError("at byte " + std::to_string(start) + ": the entry of \"" + key +
                            "\" lacks \"__type\" or \"value\"");
    }

    KvDocument::Entry entry;
    entry.key = std::move(key);
    entry.typeName = std::move(*typeName);
    entry.text = std::string(whole);
    // For an unknown type the value stays empty and the entry lives on through its text alone.
    if (KvValue::IsKnownType(entry.typeName)) {
        try {
            entry.value = KvValue::Parse(entry.typeName, *valueText, valueAt);
        } catch (const KvFormatError& error) {
            // The inner message knows only the position, so the key and type are put in front of
            // it.
            throw KvFormatError("value of \"" + entry.key + "\" (" + entry.typeName + "): " + error.what());
        }
    }
    return entry;
}

// Builds the layout ReadEntry accepts, since text made here is read back by a later Parse.
std::string EntryText(std::string_view typeName, const KvValue& value) {
    std::string text = "{\"__type\":";
    AppendQuoted(text, typeName);
    text += ",\"value\":";
    text += value.ToText();
    text.push_back('}');
    return text;
}

}  // namespace

KvDocument KvDocument::Parse(std::string_view text) {
    KvReader reader(text);
    // AtEnd skips white space first, so a text of blanks alone also counts as empty.
    if (reader.AtEnd()) throw KvFormatError("the text is empty");
    KvDocument document;
    reader.Expect('{', "'{' opening the save file");
    if (!reader.TryConsume('}')) {
        do {
            const std::size_t keyAt = reader.Position();
            std::string key = reader.ReadString();
            // Compares decoded keys, so two spellings of one key that differ only in escapes are
            // duplicates too.
            if (document.Find(key)) {
                throw KvFormatError("at byte " + std::to_string(keyAt) + ": duplicate key \"" + key + "\"");
            }
            reader.Expect(':', "':' after a key");
            document.entries_.push_back(ReadEntry(reader, std::move(key)));
        } while (reader.TryConsume(','));
        reader.Expect('}', "',' or '}' in the save file");
    }
    reader.ExpectEnd();
    return document;
}

std::string KvDocument::ToText() const {
    // Two braces, then four bytes per entry for two quotes, a colon and a comma. A single key "hp"
    // with 30 bytes of text reserves 2 + 2 + 30 + 4 = 38 and uses 37, having no comma. Escapes in
    // a key may need more; the string then simply grows.
    std::size_t size = 2;
    for (const Entry& entry : entries_) size += entry.key.size() + entry.text.size() + 4;
    std::string text;
    text.reserve(size);
    text.push_back('{');
    bool first = true;
    for (const Entry& entry : entries_) {
        if (!first) text.push_back(',');
        first = false;
        AppendQuoted(text, entry.key);
        text.push_back(':');
        text += entry.text;
    }
    text.push_back('}');
    return text;
}

// The pointer goes into the entry vector, so a later Set or Remove may leave it dangling.
const KvDocument::Entry* KvDocument::Find(std::string_view key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    return it == entries_.end() ? nullptr : &*it;
}

void KvDocument::Set(const std::string& key, KvValue value) {
    Entry entry;
    entry.key = key;
    entry.typeName = std::string(value.TypeName());
    // The type name and text must be taken before the value is moved into the entry.
    entry.text = EntryText(entry.typeName, value);
    entry.value = std::move(value);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (it == entries_.end())
        entries_.push_back(std::move(entry));
    else
        *it = std::move(entry);
}

bool KvDocument::Remove(std::string_view key) {
    return std::erase_if(entries_, [&](const Entry& e) { return e.key == key; }) > 0;
}

std::vector<std::string> KvDocument::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) keys.push_back(entry.key);
    return keys;
}

}  // namespace tx
