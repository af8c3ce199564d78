// tanxun-save: inspect and edit a Tanxun save file.
//
//   tanxun-save [options] list            every entry of the system table, decrypted
//   tanxun-save [options] get KEY         one entry as JSON
//   tanxun-save [options] set KEY JSON    store one entry (JSON of the value, e.g. 5, true, "text")
//
// Options take the game's defaults: --save-dir DIR, --password TEXT, --product-name TEXT,
// --device-model TEXT. Reading works on a copy, so inspecting a damaged file changes nothing.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/crypto/CryptoError.h"
#include "platform/kvsave/KvSave.h"
#include "save/SaveEntryCipher.h"
#include "save/SaveHandler.h"

namespace fs = std::filesystem;
using namespace tx;

namespace {

constexpr const char* kUsage =
    "Usage: tanxun-save [--save-dir DIR] [--password TEXT] [--product-name TEXT] [--device-model TEXT]\n"
    "                   (list | get KEY | set KEY JSON)\n";

// Gives back 2, so main can return it directly; failures after the command line is accepted return
// 1 instead.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "tanxun-save: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

struct Options {
    KvSaveSettings settings;
    std::string productName, deviceModel;
    std::vector<std::string> command;
};

// A private copy of the save file and what an interrupted save left of it.
struct Snapshot {
    // Stays empty until the temporary folder exists, which tells the destructor whether there is
    // anything to remove. Pass a Snapshot by reference: a copy would delete the shared folder as
    // soon as it went out of scope.
    fs::path folder;
    KvSaveSettings settings;
    ~Snapshot() {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, since an exception
        // leaving a destructor would end the program.
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
};

bool TakeSnapshot(const Options& o, Snapshot& snap) {
    // mkdtemp overwrites the six X characters in place, so this must be a writable string, and
    // afterwards it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "tanxun-save-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    snap.folder = pattern;
    snap.settings = o.settings;
    // Everything but the folder stays as in the real settings, so the copy is read with the same
    // file name and password.
    snap.settings.folder = snap.folder;
    // The copies keep their suffixes, so the loader finds them under the names they had beside the
    // save file. Absent ones are skipped, and the result is still true.
    for (const char* suffix : {"", ".tmp", ".tmp.bak"}) {
        const fs::path from = o.settings.FilePath().string() + suffix;
        std::error_code error;
        if (fs::exists(from, error)) fs::copy_file(from, snap.folder / (o.settings.fileName + suffix), error);
    }
    return true;
}

// Loads the system table of the snapshot; false (with a message) when it cannot be trusted.
bool LoadTable(const Options& o, const Snapshot& snap, TextMap& table) {
    KvSave library;
    auto result = library.Load<TextMap>(SaveHandler::SYS_DATA_FILE_NAME, TextMap{}, snap.settings);
    // A problem is fatal only if nothing was recovered; a recovered table is accepted, with a note
    // on stderr.
    if (!result.file.problem.empty() && !result.file.Recovered()) {
        std::fprintf(stderr, "tanxun-save: %s cannot be read: %s\n", o.settings.FilePath().c_str(),
                     result.file.problem.c_str());
        return false;
    }
    if (result.file.Recovered())
        std::fprintf(stderr, "tanxun-save: note: read from %s (an interrupted save)\n",
                     result.file.readFrom.filename().c_str());
    if (result.status == KvKeyStatus::WrongType) {
        std::fprintf(stderr, "tanxun-save: %s\n", result.error.c_str());
        return false;
    }
    table = std::move(result.value);
    return true;
}

// Turns a CryptoError into placeholder text and clears `ok`, so `list` can carry on past a bad
// entry while `get` can fail on it.
std::string Decrypted(SaveEntryCipher& cipher, const std::string& key, const std::string& text, bool& ok) {
    try {
        ok = true;
        return cipher.Decrypt(text, key);
    } catch (const CryptoError& e) {
        ok = false;
        return std::string("<cannot decrypt: ") + e.what() + ">";
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    o.settings = SaveHandler::Settings();
    o.productName = Application::ProductName();
    o.deviceModel = Application::DeviceModel();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps `i` past the value, so the loop doesn't read it again as an argument; null means
        // the option came last.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--save-dir" || arg == "--password" || arg == "--product-name" || arg == "--device-model") {
            const char* v = value();
            if (!v) return Usage(arg + " needs a value");
            if (arg == "--save-dir") o.settings.folder = v;
            if (arg == "--password") o.settings.password = v;
            if (arg == "--product-name") {
                o.productName = v;
                // The password follows the new product name only while it still equals the
                // built-in one, so a different password given earlier is kept.
                if (o.settings.password == Application::ProductName()) o.settings.password = v;
            }
            if (arg == "--device-model") o.deviceModel = v;
        } else if (arg.rfind("--", 0) == 0) {
            return Usage("unknown option \"" + arg + "\"");
        } else {
            // Only a double dash marks an option, so a negative number passes as JSON: `set KEY
            // -5` gives three command words.
            o.command.push_back(arg);
        }
    }
    if (o.command.empty()) return Usage("no command");
    const std::string& verb = o.command[0];
    // Counts include the verb itself, so `get KEY` needs 2; 0 marks an unknown verb.
    const std::size_t expected = verb == "list" ? 1 : verb == "get" ? 2 : verb == "set" ? 3 : 0;
    if (expected == 0) return Usage("unknown command \"" + verb + "\"");
    if (o.command.size() != expected) return Usage("wrong number of arguments for \"" + verb + "\"");

    SaveEntryCipher cipher(o.productName, o.deviceModel);
    // Lives until main returns, and its destructor then removes the folder. Leave by `return`, as
    // std::exit would skip that.
    Snapshot snap;
    if (!TakeSnapshot(o, snap)) {
        std::fprintf(stderr, "tanxun-save: cannot make a temporary folder\n");
        return 1;
    }
    TextMap table;
    // Stopping here also keeps `set` from writing over a save that could not be read.
    if (!LoadTable(o, snap, table)) return 1;

    if (verb == "list") {
        for (const auto& [key, text] : table) {
            bool ok;
            const std::string json = Decrypted(cipher, key, text, ok);
            std::cout << key << " = " << json << "\n";
        }
        // Entries that fail to decrypt are shown in the list but don't change the exit code,
        // unlike in `get`.
        return 0;
    }
    const std::string& key = o.command[1];
    if (verb == "get") {
        auto it = table.find(key);
        if (it == table.end()) {
            std::fprintf(stderr, "tanxun-save: no entry \"%s\"\n", key.c_str());
            return 1;
        }
        bool ok;
        const std::string json = Decrypted(cipher, key, it->second, ok);
        (ok ? std::cout : std::cerr) << json << "\n";
        return ok ? 0 : 1;
    }
    // set
    const std::string& json = o.command[2];
    if (!nlohmann::json::accept(json)) {
        std::fprintf(stderr, "tanxun-save: \"%s\" is not JSON (text needs quotes: '\"text\"')\n", json.c_str());
        return 1;
    }
    KvSave library;
    // Adds the key or replaces its value. The other entries go back in the encrypted form they
    // were loaded in, so one that can't be decrypted is still preserved.
    table[key] = cipher.Encrypt(json, key);
    // Saves with the real settings, not the snapshot's, or the change would vanish with the
    // temporary folder.
    if (auto result = library.Save<TextMap>(SaveHandler::SYS_DATA_FILE_NAME, table, o.settings); !result) {
        std::fprintf(stderr, "tanxun-save: %s\n", result.error.c_str());
        return 1;
    }
    std::cout << key << " = " << json << "\n";
    return 0;
}
