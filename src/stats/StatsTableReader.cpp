/*
 * Turns the JSON text of a statistics table into typed record lists. Parse yields the root object,
 * a Fields object hands out its members by name, and ForEachRecord wraps each list entry in a
 * Fields of its own. One StatsTableCheck per read sees the three lists together, so a type or key
 * repeated in another list is caught too. The target object is written only after the last check
 * has passed, so a StatsConfigError leaves it as it was.
 */
#include "stats/StatsTableReader.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "stats/StatsConfigError.h"
#include "stats/StatsData_Remote.h"
#include "stats/StatsManager.h"
#include "stats/StatsTableCheck.h"

namespace tx {
namespace {

using Json = nlohmann::json;

const char* JsonKind(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "true/false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a decimal number";
        // Left for the binary and discarded kinds, which parsing a JSON text does not produce
        // here.
        default: return "something else";
    }
}

// Reads one JSON object: fields are taken by name, and whatever is left over is an error.
class Fields {
public:
    // `place` names the object; a field's name follows it after `separator`.
    Fields(const Json& object, std::string place, const char* separator)
        : object_(object), place_(std::move(place)), separator_(separator) {}

    // The separator is ": " for the root and "." for a record, which gives "f.json:
    // remoteStatsData" and "f.json: intStatsDataList[2].type".
    std::string Place(const std::string& field) const { return place_ + separator_ + field; }
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw StatsConfigError(Place(field) + ": " + problem);
    }
    [[noreturn]] void WrongType(const std::string& field, const char* expected, const Json& got) const {
        Fail(field, std::string("expected ") + expected + ", got " + JsonKind(got));
    }

    // Notes the name as asked for even when the field is absent, because RejectOthers goes by
    // these notes. A field read without Find would be reported as unknown. The pointer leads into
    // the JSON object, so it is good only as long as that object.
    const Json* Find(const std::string& field) {
        used_.push_back(field);
        const auto it = object_.find(field);
        return it == object_.end() ? nullptr : &*it;
    }
    const Json& Require(const std::string& field) {
        const Json* value = Find(field);
        if (!value) Fail(field, "missing");
        return *value;
    }

    std::string Text(const std::string& field, bool required) {
        const Json* value = required ? &Require(field) : Find(field);
        // An absent optional text comes back empty, just like one written as "". An explicit null
        // is not an absence: it fails the string test below.
        if (!value) return {};
        if (!value->is_string()) WrongType(field, "a text", *value);
        std::string text = value->get<std::string>();
        if (required && text.empty()) Fail(field, "must not be empty");
        return text;
    }
    bool Flag(const std::string& field) {
        const Json* value = Find(field);
        if (!value) return false;
        if (!value->is_boolean()) WrongType(field, "true or false", *value);
        return value->get<bool>();
    }
    std::int32_t Int32(const std::string& field) {
        const Json* value = Find(field);
        if (!value) return 0;
        // A number written as 5.0 is stored as a float and is refused here, even though its value
        // is whole.
        if (!value->is_number_integer()) WrongType(field, "an integer", *value);
        // The parser stores non-negative integers as unsigned, so these are compared as such. Read
        // as signed, 18446744073709551615 would become -1 and pass the range test of the other
        // branch.
        if (value->is_number_unsigned()) {
            if (value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                Fail(field, "does not fit a 32-bit integer");
        } else {
            const auto number = value->get<std::int64_t>();
            if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
                Fail(field, "does not fit a 32-bit integer");
        }
        return static_cast<std::int32_t>(value->get<std::int64_t>());
    }
    float Float(const std::string& field) {
        const Json* value = Find(field);
        if (!value) return 0.0f;
        if (!value->is_number()) WrongType(field, "a number", *value);
        // Integers are accepted as well and widened to double first. The range is tested before
        // narrowing: 1e39 is a finite double but lies above the largest float, about 3.4e38, so it
        // is refused.
        const double number = value->get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
            Fail(field, "does not fit a float");
        return static_cast<float>(number);
    }
    // A statistic by name or number. A required one must not be UNKNOWN.
    StatsType Type(const std::string& field, bool required) {
        const Json* value = required ? &Require(field) : Find(field);
        if (!value) return StatsType::UNKNOWN;
        std::optional<StatsType> type;
        if (value->is_string()) {
            const std::string name = value->get<std::string>();
            type = StatsTypeFromName(name);
            if (!type) Fail(field, "unknown statistic \"" + name + "\"");
        } else if (value->is_number_integer()) {
            // Positive numbers are read as unsigned; ones beyond the signed range match nothing.
            const bool huge = value->is_number_unsigned() &&
                              value->get<std::uint64_t>() >
                                  static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            if (!huge) type = StatsTypeFromNumber(value->get<std::int64_t>());
            // dump prints the number as it was stored, so one too large for the signed type still
            // appears in full.
            if (!type) Fail(field, "unknown statistic number " + value->dump());
        } else {
            WrongType(field, "a statistic name or number", *value);
        }
        // `type` holds a value here, since each branch that found none has thrown. The name
        // "UNKNOWN" and the number 0 both arrive as UNKNOWN and are refused for a required field;
        // for an optional one they mean the same as leaving it out.
        if (required && *type == StatsType::UNKNOWN) Fail(field, "UNKNOWN is not a statistic");
        return *type;
    }
    const Json* List(const std::string& field) {
        const Json* value = Find(field);
        if (value && !value->is_array()) WrongType(field, "a list", *value);
        return value;
    }

    // Every field of the object must have been asked for.
    void RejectOthers() const {
        // Call this after the optional fields have been asked for too, since a field counts as
        // known only once Find has seen its name. The first unknown field throws, so one error is
        // reported at a time.
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool known = false;
            for (const std::string& name : used_) known = known || name == it.key();
            if (!known) Fail(it.key(), "unknown field");
        }
    }

private:
    // Held by reference, so the parsed JSON must outlive this object. `root` does so in both Read
    // methods, and the records array does in ForEachRecord.
    const Json& object_;
    std::string place_;
    const char* separator_;
    std::vector<std::string> used_;
};

Json Parse(std::string_view text, const std::string& source) {
    // The handler takes parse_error only, so the StatsConfigError for a root that is not an object
    // leaves with its own message.
    try {
        Json root = Json::parse(text.begin(), text.end());
        if (!root.is_object()) throw StatsConfigError(source + ": expected a JSON object, got " + JsonKind(root));
        return root;
    } catch (const Json::parse_error& e) {
        throw StatsConfigError(source + ": not valid JSON (" + e.what() + ")");
    }
}

// Holds the result of one read until the caller has finished its checks and can move the lists to
// their target.
struct Tables {
    std::vector<IntStatsData> ints;
    std::vector<BoolStatsData> bools;
    std::vector<FloatStatsData> floats;
};

// Calls `read` with the fields of each entry and then refuses whatever `read` did not ask for, so
// the fields a record may have are defined by the callback alone. An absent list counts as an
// empty one. Entries are numbered from 0, as in the JSON array.
template <class Read>
void ForEachRecord(Fields& root, const std::string& source, const char* list, Read read) {
    const Json* records = root.List(list);
    if (!records) return;
    for (std::size_t i = 0; i < records->size(); ++i) {
        const std::string place = source + ": " + list + "[" + std::to_string(i) + "]";
        const Json& record = (*records)[i];
        if (!record.is_object()) throw StatsConfigError(place + ": expected an object, got " + JsonKind(record));
        Fields fields(record, place, ".");
        read(fields);
        fields.RejectOthers();
    }
}

// Reads the integer, on/off and float lists in that order and feeds `check` along the way. `check`
// may already hold keys, as it does for ReadManager, and a record that reuses one of them is then
// the duplicate. Rejecting unknown root fields is left to the caller, which may have fields of its
// own to read.
Tables ReadTables(Fields& root, const std::string& source, StatsTableCheck& check) {
    Tables tables;
    struct Restoring {
        StatsType limit;
        std::string place;
    };
    // A limit may stand further down the same list or in a later one, so its kind can be looked up
    // only after all three lists have been read.
    std::vector<Restoring> restoring;
    ForEachRecord(root, source, "intStatsDataList", [&](Fields& f) {
        IntStatsData d;
        d.type = f.Type("type", true);
        d.key = f.Text("key", true);
        d.defaultCount = f.Int32("defaultCount");
        d.resetWhenDayChange = f.Flag("resetWhenDayChange");
        d.restoreByTime = f.Flag("restoreByTime");
        d.restoreInterval = f.Int32("restoreInterval");
        d.restoreMaxValueType = f.Type("restoreMaxValueType", false);
        if (d.restoreInterval < 0) f.Fail("restoreInterval", "must not be negative");
        // A limit that is absent, 0 or "UNKNOWN" arrives as UNKNOWN, so this one test covers all
        // three. A record that does not restore by time needs no limit, and the kind of one it
        // names is not checked.
        if (d.restoreByTime && d.restoreMaxValueType == StatsType::UNKNOWN)
            f.Fail("restoreMaxValueType", "a statistic that restores by time needs an integer limit statistic");
        check.AddType(d.type, StatsKind::Int, f.Place("type"));
        check.AddKey(d.key, f.Place("key"));
        if (d.restoreByTime) {
            // A restoring statistic takes a second save key: "Stamina" also claims "Stamina_d".
            // Adding it here makes a record with the key "Stamina_d" a duplicate, whichever of the
            // two comes first.
            check.AddKey(d.key + "_d", f.Place("key") + " (its restore time)");
            restoring.push_back({d.restoreMaxValueType, f.Place("restoreMaxValueType")});
        }
        tables.ints.push_back(std::move(d));
    });
    // These records never ask for the restore fields, so a restoreInterval written here is refused
    // as unknown.
    ForEachRecord(root, source, "boolStatsDataList", [&](Fields& f) {
        BoolStatsData d;
        d.type = f.Type("type", true);
        d.key = f.Text("key", true);
        d.defaultValue = f.Flag("defaultValue");
        d.resetWhenDayChange = f.Flag("resetWhenDayChange");
        check.AddType(d.type, StatsKind::Bool, f.Place("type"));
        check.AddKey(d.key, f.Place("key"));
        tables.bools.push_back(std::move(d));
    });
    ForEachRecord(root, source, "floatStatsDataList", [&](Fields& f) {
        FloatStatsData d;
        d.type = f.Type("type", true);
        d.key = f.Text("key", true);
        d.defaultValue = f.Float("defaultValue");
        d.resetWhenDayChange = f.Flag("resetWhenDayChange");
        check.AddType(d.type, StatsKind::Float, f.Place("type"));
        check.AddKey(d.key, f.Place("key"));
        tables.floats.push_back(std::move(d));
    });
    // A limit from the other file (local or remote) is checked once both are in use.
    for (const Restoring& r : restoring) {
        // With MaxStamina in the float list the kind is Float, and a record limited by it is
        // refused. With MaxStamina in none of the lists the kind is empty, and the record passes.
        const std::optional<StatsKind> kind = check.KindOf(r.limit);
        if (kind && *kind != StatsKind::Int)
            throw StatsConfigError(r.place + ": " + StatsTypeName(r.limit) + " is " + StatsTableCheck::KindName(*kind) +
                                   " statistic, not an integer one");
    }
    return tables;
}

}  // namespace

void StatsTableReader::ReadManager(std::string_view text, const std::string& source, StatsManager& manager) {
    const Json root = Parse(text, source);
    Fields fields(root, source, ": ");
    StatsTableCheck check;
    // The three keys first, so that a statistic using one of them is reported at the statistic.
    const std::string enterKey = fields.Text("enterDateSaveKey", true);
    const std::string lastKey = fields.Text("lastDateSaveKey", true);
    const std::string oldKey = fields.Text("oldVersionPlayerSaveKey", true);
    check.AddKey(enterKey, fields.Place("enterDateSaveKey"));
    check.AddKey(lastKey, fields.Place("lastDateSaveKey"));
    check.AddKey(oldKey, fields.Place("oldVersionPlayerSaveKey"));
    // This key is not added to `check`, so it may equal a save key of the table.
    const std::string remote = fields.Text("remoteStatsData", false);
    Tables tables = ReadTables(fields, source, check);
    // Has to come after ReadTables, which asks for the three list names; before it, they would be
    // refused as unknown.
    fields.RejectOthers();

    // Lists are replaced, not extended, so one that the text leaves out ends up empty.
    manager.intStatsDataList = std::move(tables.ints);
    manager.boolStatsDataList = std::move(tables.bools);
    manager.floatStatsDataList = std::move(tables.floats);
    manager.remoteStatsData.key = remote;
    manager.enterDateSaveKey = enterKey;
    manager.lastDateSaveKey = lastKey;
    manager.oldVersionPlayerSaveKey = oldKey;
}

// Starts with an empty check, so types and keys may repeat those of the manager's table; only
// repeats within this text are refused. The root may hold nothing but the three lists, so a
// manager field such as enterDateSaveKey is an error here.
void StatsTableReader::ReadRemote(std::string_view text, const std::string& source, StatsData_Remote& remote) {
    const Json root = Parse(text, source);
    Fields fields(root, source, ": ");
    StatsTableCheck check;
    Tables tables = ReadTables(fields, source, check);
    fields.RejectOthers();
    remote.intStatsDataList = std::move(tables.ints);
    remote.boolStatsDataList = std::move(tables.bools);
    remote.floatStatsDataList = std::move(tables.floats);
}

std::string StatsTableReader::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    // On some platforms a folder opens as a stream and fails only when read, so it is refused
    // beforehand. With the error_code overload a failed query does not throw but counts as "not a
    // folder", and the open below reports the problem.
    if (std::filesystem::is_directory(path, error)) throw StatsConfigError(path.string() + ": is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StatsConfigError(path.string() + ": cannot be read (missing or not accessible)");
    std::ostringstream text;
    // An empty file gives an empty string, which Parse then refuses as invalid JSON.
    text << in.rdbuf();
    if (in.bad()) throw StatsConfigError(path.string() + ": reading failed");
    return text.str();
}

}  // namespace tx
