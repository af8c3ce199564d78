/*
 * Tests the save store by what it returns, what it leaves on disk and what it logs. Data usually
 * goes in through one KvSave and comes out through a second, because an instance answers from its
 * cache once it has read or written a file. Encrypted files are also opened with the crypto
 * primitives alone, so a mistake shared by the store's writer and reader would show. The later
 * tests build damaged files and half-finished exchanges by hand, then follow a load through its
 * status, source and moved-aside files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "KvSaveFixture.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/KeyDerivation.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/kvsave/KvFileCipher.h"
#include "platform/kvsave/KvSave.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using KvSaveTest = test::KvSaveFixture;

const TextMap kSys{{"__pv", "Hct/Ald1XHaYPbLt0ihKtA=="}, {"level_1", "abc="}};
// A negative key and an empty inner map are the edge cases a group table has to survive on its way
// through the file.
const GroupTable kSlot{{1, {{"a", "b"}}}, {-3, {}}};

// Decrypts a save file with the crypto primitives directly, as the file layout describes it.
std::string DecryptWithPrimitives(const Bytes& file, const std::string& password) {
    // The 16 leading bytes serve twice, as the salt of the key derivation and as the CBC vector,
    // so the password and the file are enough to rebuild the key.
    const ByteView iv = ByteView(file).first(16);
    const Bytes key = KeyDerivation::Pbkdf2HmacSha1(ToBytes(password), iv, 100, 16);
    return ToText(Aes::DecryptCbc(key, iv, ByteView(file).subspan(16)));
}

TEST_F(KvSaveTest, SavesAndLoadsBothValueTypes) {
    KvSave save;
    ASSERT_TRUE(save.Save("sys", kSys, settings_));
    ASSERT_TRUE(save.Save("data_2", kSlot, settings_));

    KvSave fresh;  // nothing cached: reads the file
    const auto sys = fresh.Load<TextMap>("sys", {}, settings_);
    EXPECT_EQ(sys.status, KvKeyStatus::Found);
    EXPECT_EQ(sys.value, kSys);
    EXPECT_EQ(sys.file.source, KvFileSource::Main);
    EXPECT_EQ(fresh.Load<GroupTable>("data_2", {}, settings_).value, kSlot);
    // Keys come back in the order they were first saved; sorting would put "data_2" first.
    EXPECT_EQ(fresh.Keys(settings_), (std::vector<std::string>{"sys", "data_2"}));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"save.dat"}));  // no leftovers of the exchange
}

// Pins the exact text inside the file: no spaces, a __type tag ahead of each value, and integer
// keys without quotes, as in 4:. A change to the expected string is a change of the format on
// disk.
TEST_F(KvSaveTest, FileIsVectorThenCipherTextOfTheLayout) {
    KvSave save;
    ASSERT_TRUE(save.Save("sys", TextMap{{"a", "b"}}, settings_));
    ASSERT_TRUE(save.Save("data_1", GroupTable{{4, {{"c", "d"}}}}, settings_));
    const Bytes file = ReadBytes(File());
    EXPECT_EQ(DecryptWithPrimitives(file, settings_.password),
              R"({"sys":{"__type":"dict<string,string>","value":{"a":"b"}},)"
              R"("data_1":{"__type":"dict<int,dict<string,string>>","value":{4:{"c":"d"}}}})");

    // A fresh vector for every write, even of the same content.
    ASSERT_TRUE(save.Save("sys", TextMap{{"a", "b"}}, settings_));
    const Bytes again = ReadBytes(File());
    // A new vector also means a new key, since it is the salt, so only the decrypted texts can be
    // compared. That they are equal shows too that saving "sys" again keeps its place ahead of
    // "data_1".
    EXPECT_NE(Bytes(file.begin(), file.begin() + 16), Bytes(again.begin(), again.begin() + 16));
    EXPECT_EQ(DecryptWithPrimitives(again, settings_.password), DecryptWithPrimitives(file, settings_.password));
}

TEST_F(KvSaveTest, ReadsAFileMadeWithoutTheGame) {
    // handmade.sav: made by make_fixture.sh with Python and the openssl command line.
    fs::copy_file(fs::path(TANXUN_SOURCE_DIR) / "tests/fixtures/kvsave/handmade.sav", File());
    KvSave save;
    EXPECT_EQ(save.Load<TextMap>("sys", {}, settings_).value,
              (TextMap{{"__pv", "Hct/Ald1XHaYPbLt0ihKtA=="}, {"关卡", "a \"quoted\" text"}}));
    // Integer keys are accepted bare or quoted: the file spells these 1, -3 and "4", as the text
    // check below shows, and all three load as numbers.
    EXPECT_EQ(save.Load<GroupTable>("data_2", {}, settings_).value,
              (GroupTable{{1, {{"a", "b"}}}, {-3, {}}, {4, {{"x", "y"}}}}));
    // "future" has the type list<float>, which this test never loads, yet it is listed like the
    // other keys.
    EXPECT_EQ(save.Keys(settings_), (std::vector<std::string>{"sys", "data_2", "future"}));

    // Saving one key keeps the others, the unknown one word for word.
    ASSERT_TRUE(save.Save("sys", TextMap{{"k", "v"}}, settings_));
    const std::string text = DecryptWithPrimitives(ReadBytes(File()), settings_.password);
    EXPECT_NE(text.find(R"("future":{"__type":"list<float>","value":[1.5,2]})"), std::string::npos) << text;
    // The odd spacing and the quoted "4" survive although "data_2" was loaded above: a save copies
    // the entries it does not replace as text instead of writing the parsed values out again.
    EXPECT_NE(text.find(R"("data_2":{"value":{ 1 : {"a":"b"}, -3:{}, "4":{"x":"y"} },)"), std::string::npos) << text;
}

TEST_F(KvSaveTest, UnencryptedFileIsThePlainText) {
    // Without encryption there is no vector in front either, so the file can be compared with the
    // JSON from its first byte.
    settings_.encrypt = false;
    KvSave save;
    ASSERT_TRUE(save.Save("sys", TextMap{{"a", "b"}}, settings_));
    EXPECT_EQ(ToText(ReadBytes(File())), R"({"sys":{"__type":"dict<string,string>","value":{"a":"b"}}})");
    KvSave fresh;
    EXPECT_EQ(fresh.Load<TextMap>("sys", {}, settings_).value, (TextMap{{"a", "b"}}));
}

TEST_F(KvSaveTest, MissingFileOrKeyGivesTheDefault) {
    // Two missing levels, so that the save further down has to create nested folders.
    settings_.folder = folder_ / "not" / "yet";
    KvSave save;
    const auto none = save.Load<TextMap>("sys", TextMap{{"d", "1"}}, settings_);
    EXPECT_EQ(none.status, KvKeyStatus::Missing);
    EXPECT_EQ(none.value, (TextMap{{"d", "1"}}));
    EXPECT_EQ(none.file.source, KvFileSource::None);
    // A file that does not exist is the normal first start: the source is None, but no problem is
    // reported, unlike for a file that exists and cannot be read.
    EXPECT_TRUE(none.file.problem.empty());
    EXPECT_FALSE(save.HasKey("sys", settings_));

    ASSERT_TRUE(save.Save("sys", kSys, settings_));  // creates the folder
    EXPECT_TRUE(save.HasKey("sys", settings_));
    // Here the file exists and only the key is absent; the caller gets its default in the same
    // way.
    const auto other = save.Load<GroupTable>("data_1", GroupTable{{9, {}}}, settings_);
    EXPECT_EQ(other.status, KvKeyStatus::Missing);
    EXPECT_EQ(other.value, (GroupTable{{9, {}}}));
}

// A type mismatch concerns one key, not the file, so nothing is moved aside. The caller gets its
// default, an error that names the stored type and a log line, and the value can still be loaded
// with its right type.
TEST_F(KvSaveTest, WrongTypeGivesTheDefaultAndLeavesTheFile) {
    KvSave save;
    ASSERT_TRUE(save.Save("sys", kSys, settings_));
    const Bytes before = ReadBytes(File());
    const auto result = save.Load<GroupTable>("sys", GroupTable{{1, {}}}, settings_);
    EXPECT_EQ(result.status, KvKeyStatus::WrongType);
    EXPECT_EQ(result.value, (GroupTable{{1, {}}}));
    EXPECT_NE(result.error.find("dict<string,string>"), std::string::npos);
    EXPECT_TRUE(Logged(LogLevel::Error, "key \"sys\""));
    // Equal bytes prove that nothing was written, because even a save of the same content would
    // bring a new vector.
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_EQ(save.Load<TextMap>("sys", {}, settings_).value, kSys);
}

TEST_F(KvSaveTest, DeleteKeyKeepsTheOthers) {
    KvSave save;
    ASSERT_TRUE(save.Save("sys", kSys, settings_));
    ASSERT_TRUE(save.Save("data_1", kSlot, settings_));
    ASSERT_TRUE(save.DeleteKey("data_1", settings_));
    const auto modified = fs::last_write_time(File());
    // Deleting an absent key succeeds without touching the file; the unchanged modification time
    // is the evidence.
    ASSERT_TRUE(save.DeleteKey("data_1", settings_));  // already gone: nothing written
    EXPECT_EQ(fs::last_write_time(File()), modified);

    KvSave fresh;
    EXPECT_EQ(fresh.Keys(settings_), (std::vector<std::string>{"sys"}));
    EXPECT_EQ(fresh.Load<TextMap>("sys", {}, settings_).value, kSys);
}

TEST_F(KvSaveTest, DeleteFileRemovesLeftoversButNotMovedAsideFiles) {
    KvSave save(FixedTime);
    ASSERT_TRUE(save.Save("sys", kSys, settings_));
    WriteBytes(File(".tmp"), ToBytes("partial"));
    // This backup is a complete, readable save. If DeleteFile left it behind, the next read would
    // recover it and "sys" would be back, which the HasKey check below rules out.
    WriteBytes(File(".tmp.bak"), ReadBytes(File()));
    WriteBytes(File(".unreadable-20240101-000000"), ToBytes("kept"));
    ASSERT_TRUE(save.DeleteFile(settings_));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"save.dat.unreadable-20240101-000000"}));
    EXPECT_FALSE(save.HasKey("sys", settings_));  // nothing resurrected from the leftovers
    EXPECT_TRUE(save.DeleteFile(settings_));      // deleting nothing is fine
}

// Two instances share one file here. The cache belongs to the instance, so a reader does not
// notice what another one writes until its cache is cleared.
TEST_F(KvSaveTest, CacheServesLoadsUntilTheNextWrite) {
    KvSave save;
    ASSERT_TRUE(save.Save("sys", kSys, settings_));
    KvSave reader;
    ASSERT_EQ(reader.Load<TextMap>("sys", {}, settings_).value, kSys);

    // Change the file behind the reader's back: its loads keep the content it decrypted.
    ASSERT_TRUE(save.Save("sys", TextMap{{"new", "1"}}, settings_));
    EXPECT_EQ(reader.Load<TextMap>("sys", {}, settings_).value, kSys);
    EXPECT_FALSE(reader.HasKey("data_1", settings_));

    // Its own write replaces the cached content (and keeps what it had cached of other keys).
    ASSERT_TRUE(reader.Save("data_1", kSlot, settings_));
    EXPECT_EQ(reader.Load<GroupTable>("data_1", {}, settings_).value, kSlot);
    reader.ClearCache();
    EXPECT_EQ(reader.Load<TextMap>("sys", {}, settings_).value, kSys);

    // Other settings for the same file read it again.
    KvSaveSettings other = settings_;
    other.password = "another";
    const auto wrong = reader.Load<TextMap>("sys", {}, other);
    EXPECT_EQ(wrong.status, KvKeyStatus::Missing);
    EXPECT_EQ(wrong.file.movedAside.size(), 1u);
}

// Files the store cannot read: each is moved aside, the store starts empty, nothing is lost.
TEST_F(KvSaveTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    KvSave writer;
    ASSERT_TRUE(writer.Save("sys", kSys, settings_));
    const Bytes good = ReadBytes(File());

    Bytes damaged = good;
    // One flipped bit in the middle leaves the length valid, so the damage can only come to light
    // after the length checks.
    damaged[damaged.size() / 2] ^= 0x40;
    KvSaveSettings plain = settings_;
    plain.encrypt = false;
    struct Case {
        const char* name;
        Bytes content;
        bool encrypt;
        // Text that must occur in the reported problem.
        const char* problem;
    };
    // The lengths decide which check fails. Dropping 5 bytes breaks the multiple of 16; 20 bytes
    // cannot hold the vector and one block, which is reported as too short; 32 bytes hold exactly
    // both and get past the length checks. In the bad JSON, the text up to and including "a":
    // fills bytes 0 to 51, so the brace standing where a value belongs is at byte 52.
    const Case cases[] = {
        {"truncated", Bytes(good.begin(), good.end() - 5), true, "multiple of 16"},
        {"truncated to a block", Bytes(good.begin(), good.begin() + 32), true, ""},
        {"too short", Bytes(good.begin(), good.begin() + 20), true, "too short"},
        {"random bytes", SecureRandom::Generate(good.size()), true, ""},
        {"damaged middle", damaged, true, ""},
        {"empty", Bytes{}, true, "empty"},
        {"other password", KvFileCipher::Seal(R"({"sys":{"__type":"dict<string,string>","value":{}}})", "other"), true,
         ""},
        {"bad JSON",
         KvFileCipher::Seal(R"({"sys":{"__type":"dict<string,string>","value":{"a":}}})", settings_.password), true,
         "at byte 52: expected a value"},
        {"value of the wrong shape",
         KvFileCipher::Seal(R"({"sys":{"__type":"dict<string,string>","value":{"a":1}}})", settings_.password), true,
         "value of \"sys\""},
        {"encrypted file read as plain text", good, false, ""},
        {"plain bad JSON", ToBytes("{\"sys\":"), false, "end of text"},
        {"plain empty", Bytes{}, false, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed clock gives the same moved-aside name in each round, so a file left from the
        // round before would force a numbered name and fail the comparison. Listing returns a
        // copy, so removing files while looping over it is fine.
        for (const auto& name : Listing()) fs::remove(folder_ / name);
        logs_.clear();
        WriteBytes(File(), c.content);
        const KvSaveSettings& settings = c.encrypt ? settings_ : plain;

        // A new instance per case, so that no cached content can answer in place of the file.
        KvSave save(FixedTime);
        const auto result = save.Load<TextMap>("sys", TextMap{{"default", "1"}}, settings);
        // For the key, an unreadable file looks just like a missing one; only the file report
        // tells them apart.
        EXPECT_EQ(result.status, KvKeyStatus::Missing);
        EXPECT_EQ(result.value, (TextMap{{"default", "1"}}));
        EXPECT_EQ(result.file.source, KvFileSource::None);
        EXPECT_NE(result.file.problem.find(c.problem), std::string::npos) << result.file.problem;
        const fs::path aside = File(".unreadable-20240305-060708");
        ASSERT_EQ(result.file.movedAside, std::vector<fs::path>{aside});
        // The content is kept byte for byte, so it can still be examined or repaired by hand.
        EXPECT_EQ(ReadBytes(aside), c.content);
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_TRUE(Logged(LogLevel::Error, aside.string()));

        // The next save starts a new file and leaves the moved-aside one alone.
        ASSERT_TRUE(save.Save("sys", TextMap{{"fresh", "1"}}, settings));
        EXPECT_EQ(ReadBytes(aside), c.content);
        KvSave fresh;
        EXPECT_EQ(fresh.Load<TextMap>("sys", {}, settings).value, (TextMap{{"fresh", "1"}}));
    }
}

// The clock stands still, so three files are moved aside within the same second. The first gets
// the plain name and the next ones -1 and -2, instead of replacing what is already there.
TEST_F(KvSaveTest, MovedAsideNamesNeverCollide) {
    KvSave save(FixedTime);
    for (int i = 0; i < 3; ++i) {
        WriteBytes(File(), ToBytes("garbage " + std::to_string(i)));
        // Without this, Open could answer from the empty store cached in the round before and
        // never look at the new garbage.
        save.ClearCache();
        save.Open(settings_);
    }
    EXPECT_EQ(Listing(),
              (std::vector<std::string>{"save.dat.unreadable-20240305-060708", "save.dat.unreadable-20240305-060708-1",
                                        "save.dat.unreadable-20240305-060708-2"}));
    EXPECT_EQ(ToText(ReadBytes(File(".unreadable-20240305-060708-2"))), "garbage 2");
}

// What an interrupted exchange can leave, and what a load makes of it.
TEST_F(KvSaveTest, RecoversFromAnInterruptedExchange) {
    const TextMap oldSys{{"v", "old"}};
    const TextMap newSys{{"v", "new"}};
    KvSave writer;
    ASSERT_TRUE(writer.Save("sys", oldSys, settings_));
    const Bytes oldFile = ReadBytes(File());
    ASSERT_TRUE(writer.Save("sys", newSys, settings_));
    const Bytes newFile = ReadBytes(File());
    // 40 bytes are the 16-byte vector and 24 more, which is no whole number of blocks, so this
    // file cannot be read.
    const Bytes partial(newFile.begin(), newFile.begin() + 40);
    // A file of zero length, as opposed to a null pointer in the table, which means no file at
    // all.
    const Bytes none;

    struct Case {
        const char* name;
        const Bytes* main;  // null: the file does not exist
        const Bytes* temp;
        const Bytes* backup;
        const char* expected;  // "new", "old" or nullptr for an empty store
        KvFileSource source;
        std::vector<std::string> after;  // the folder afterwards
    };
    // Dropping the first 8 characters, "save.dat", leaves the suffix, from which the table builds
    // the name of a moved-aside temporary file: save.dat.tmp.unreadable-20240305-060708.
    const std::string aside = "save.dat.unreadable-20240305-060708";
    // An exchange writes save.dat.tmp, moves save.dat to save.dat.tmp.bak, moves the temporary
    // file into place and removes the backup; the first three cases stop between these steps. A
    // readable main file wins and leftovers stay where they are. Otherwise a readable leftover
    // becomes save.dat, and an unreadable file found on the way is moved aside under its own name.
    const Case cases[] = {
        {"temp written, old not yet moved",
         &oldFile,
         &newFile,
         nullptr,
         "old",
         KvFileSource::Main,
         {"save.dat", "save.dat.tmp"}},
        {"old moved aside, new not yet in place",
         nullptr,
         &newFile,
         &oldFile,
         "new",
         KvFileSource::Temp,
         {"save.dat", "save.dat.tmp.bak"}},
        {"new in place, backup not yet removed",
         &newFile,
         nullptr,
         &oldFile,
         "new",
         KvFileSource::Main,
         {"save.dat", "save.dat.tmp.bak"}},
        {"first save cut while writing",
         nullptr,
         &partial,
         nullptr,
         nullptr,
         KvFileSource::None,
         {"save.dat.tmp" + aside.substr(8)}},
        {"temp cut, only the backup readable",
         nullptr,
         &partial,
         &oldFile,
         "old",
         KvFileSource::Backup,
         {"save.dat", "save.dat.tmp" + aside.substr(8)}},
        {"main damaged, temp readable", &partial, &newFile, nullptr, "new", KvFileSource::Temp, {"save.dat", aside}},
        {"main empty, backup readable", &none, nullptr, &oldFile, "old", KvFileSource::Backup, {"save.dat", aside}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : Listing()) fs::remove(folder_ / name);
        logs_.clear();
        if (c.main) WriteBytes(File(), *c.main);
        if (c.temp) WriteBytes(File(".tmp"), *c.temp);
        if (c.backup) WriteBytes(File(".tmp.bak"), *c.backup);
        // The exchange writes the temporary file after the one it replaces.
        if (c.temp && c.backup) {
            // The backup was written last just above, so without this it could count as the newer
            // file and win over the temporary one.
            fs::last_write_time(File(".tmp"), fs::last_write_time(File(".tmp.bak")) + std::chrono::seconds(1));
        }

        KvSave save(FixedTime);
        const auto result = save.Load<TextMap>("sys", {}, settings_);
        EXPECT_EQ(result.file.source, c.source);
        if (c.expected) {
            EXPECT_EQ(result.value, (TextMap{{"v", c.expected}}));
        } else {
            EXPECT_EQ(result.status, KvKeyStatus::Missing);
        }
        EXPECT_EQ(Listing(), c.after);
        if (result.file.Recovered()) {
            EXPECT_TRUE(Logged(LogLevel::Warning, "recovered"));
            // readFrom names the leftover the content came from, although by now that file has
            // become save.dat.
            EXPECT_EQ(result.file.readFrom, c.source == KvFileSource::Temp ? File(".tmp") : File(".tmp.bak"));
        }

        // After the load the store is whole again: another start reads the same from the main file.
        KvSave again;
        const auto second = again.Load<TextMap>("sys", {}, settings_);
        EXPECT_EQ(second.value, result.value);
        // Source Main on the second start proves that the recovery repaired the folder and did not
        // merely return the value. Where nothing was readable, no candidate is left and the source
        // is None.
        EXPECT_EQ(second.file.source, c.expected ? KvFileSource::Main : KvFileSource::None);
    }
}

// With no main file and two readable leftovers, the modification time decides: A is the temporary
// file, B the backup. At 10/20 the temporary file is newer, at 20/10 the backup, and at 10/10 the
// tie goes to the temporary file.
TEST_F(KvSaveTest, NewestLeftoverWinsWhenBothAreReadable) {
    KvSave writer;
    ASSERT_TRUE(writer.Save("sys", TextMap{{"v", "A"}}, settings_));
    const Bytes a = ReadBytes(File());
    ASSERT_TRUE(writer.Save("sys", TextMap{{"v", "B"}}, settings_));
    const Bytes b = ReadBytes(File());
    fs::remove(File());

    struct Case {
        int tempAge;  // seconds before now
        int backupAge;
        const char* expected;
    };
    for (const Case& c : {Case{10, 20, "A"}, Case{20, 10, "B"}, Case{10, 10, "A"}}) {
        SCOPED_TRACE(std::to_string(c.tempAge) + "/" + std::to_string(c.backupAge));
        for (const auto& name : Listing()) fs::remove(folder_ / name);
        WriteBytes(File(".tmp"), a);
        WriteBytes(File(".tmp.bak"), b);
        // One file's own time is the base for both, so equal ages give exactly equal times.
        const auto now = fs::last_write_time(File(".tmp"));
        fs::last_write_time(File(".tmp"), now - std::chrono::seconds(c.tempAge));
        fs::last_write_time(File(".tmp.bak"), now - std::chrono::seconds(c.backupAge));
        KvSave save;
        EXPECT_EQ(save.Load<TextMap>("sys", {}, settings_).value, (TextMap{{"v", c.expected}}));
    }
}

// A save must not replace something the store could not open. The load still hands out the default
// but marks the file as not writable, and the save then fails with an error and leaves the
// directory in place.
TEST_F(KvSaveTest, RefusesToOverwriteAFileItCannotOpen) {
    fs::create_directory(File());  // something that is not a file sits where the save file belongs
    KvSave save;
    const auto result = save.Load<TextMap>("sys", {}, settings_);
    EXPECT_EQ(result.status, KvKeyStatus::Missing);
    EXPECT_FALSE(result.file.writable);
    EXPECT_NE(result.file.problem.find("not a regular file"), std::string::npos);
    const KvWriteResult write = save.Save("sys", kSys, settings_);
    EXPECT_FALSE(write);
    EXPECT_NE(write.error.find("save.dat"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(Logged(LogLevel::Error, "not writing save file"));
}

TEST_F(KvSaveTest, FailedWriteKeepsTheOldFileAndTheCache) {
    KvSave save;
    ASSERT_TRUE(save.Save("sys", kSys, settings_));
    // This has to come after the first save, which needs the same path for its own temporary file.
    fs::create_directory(File(".tmp"));  // the temporary file cannot be created
    const KvWriteResult write = save.Save("sys", TextMap{{"lost", "1"}}, settings_);
    EXPECT_FALSE(write);
    EXPECT_NE(write.error.find("save.dat.tmp"), std::string::npos) << write.error;
    // The failed value must not stay in the cache, or this instance would go on serving data that
    // never reached the disk.
    EXPECT_EQ(save.Load<TextMap>("sys", {}, settings_).value, kSys);
    KvSave fresh;
    EXPECT_EQ(fresh.Load<TextMap>("sys", {}, settings_).value, kSys);

    // No folder can be created where save.dat already is a file, so the save has to report
    // failure.
    settings_.folder = File();  // a folder path that is a file
    EXPECT_FALSE(save.Save("sys", kSys, settings_));
}

}  // namespace
}  // namespace tx
