/*
 * Tests the table of compressed files from both ends: writeFileTable builds a blob from StoredFile
 * records, and EmbeddedFileTable looks keys up in it. The FileTable tests make their own blobs,
 * some of them damaged, and expect a bad entry or blob to read as absent. The EmbeddedFixture
 * tests use the blob linked into the program and compare it with the fixture folder on disk. A
 * table only views its blob, so the blob has to live as long as the table is used.
 */
#include "brotliStream.h"
#include "fileTable.h"
#include "fileTableWriter.h"

#include <brotli/decode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

// Declared as arrays so that the names themselves are addresses; the distance between the two
// symbols is the size of the blob.
extern "C" const char quorlin_file_table_start[];
extern "C" const char quorlin_file_table_end[];

namespace {
namespace fs = std::filesystem;
using quorlin::EmbeddedFileTable;
using quorlin::StoredFile;

// The record keeps the length before compression next to the compressed stream. The tests below
// falsify one or the other to get a mismatch.
StoredFile stored(std::string key, const std::string& bytes) {
    return {std::move(key), quorlin::brotliCompress(bytes, 5), bytes.size()};
}

EmbeddedFileTable fixtureTable() {
    return EmbeddedFileTable(
        {quorlin_file_table_start, static_cast<std::size_t>(quorlin_file_table_end - quorlin_file_table_start)});
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The generator has a fixed seed, so a failure repeats with the same contents. Lengths run from 0
// to 299 bytes, which lets empty files occur too.
TEST(FileTable, EveryKeyOfALargeTableFindsItsOwnBytes) {
    std::mt19937_64 random(7);
    std::vector<StoredFile> files;
    std::vector<std::string> contents;
    for (int i = 0; i < 1500; ++i) {
        std::string bytes(random() % 300, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        contents.push_back(bytes);
        files.push_back(stored("/dir" + std::to_string(i % 17) + "/file-" + std::to_string(i) + ".js", bytes));
    }
    const std::string blob = quorlin::writeFileTable(files);
    const EmbeddedFileTable table(blob);
    ASSERT_EQ(table.entryCount(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto got = table.lookup_file(files[i].key);
        ASSERT_TRUE(got) << files[i].key;
        EXPECT_EQ(*got, contents[i]) << files[i].key;
    }
    // Keys outside the table land on occupied slots and must lose the comparison.
    for (int i = 0; i < 2000; ++i) EXPECT_FALSE(table.lookup_file("/other/" + std::to_string(i)));
    // Near misses of a real key: one byte short, then the same letters in another case.
    EXPECT_FALSE(table.lookup_file("/dir0/file-0.j"));
    EXPECT_FALSE(table.lookup_file("/DIR0/file-0.js"));
}

TEST(FileTable, AbsentWithoutDisplacementsOrWithABrokenBlob) {
    const std::string empty = quorlin::writeFileTable({});
    EXPECT_FALSE(EmbeddedFileTable(empty).lookup_file("/"));
    EXPECT_FALSE(EmbeddedFileTable(empty).lookup_file("/index.html"));

    const std::string blob = quorlin::writeFileTable({stored("/a", "alpha")});
    EXPECT_EQ(EmbeddedFileTable(blob).lookup_file("/a"), "alpha");
    EXPECT_FALSE(EmbeddedFileTable(blob.substr(0, 30)).lookup_file("/a"));  // index cut short
    // With the last byte gone the index is still whole, yet the lookup must fail. The shortened
    // copy is a temporary that lives until the end of the statement, long enough for the view.
    EXPECT_FALSE(EmbeddedFileTable(blob.substr(0, blob.size() - 1)).lookup_file("/a"));
    std::string badMagic = blob;
    badMagic[0] = 'X';
    EXPECT_FALSE(EmbeddedFileTable(badMagic).lookup_file("/a"));
    EXPECT_FALSE(EmbeddedFileTable().lookup_file("/a"));
}

// One intact entry sits among three bad ones, to show that a bad stream costs only its own key.
TEST(FileTable, AStreamThatFailsToDecompressIsAbsent) {
    std::vector<StoredFile> files = {stored("/good.js", std::string(5000, 'g')),
                                     {"/garbage.js", "\xff\xff\xff\xff not brotli", 20},
                                     stored("/short.js", "abc")};
    files[2].size = 4;  // the stream ends before the recorded length
    // Half of a valid stream with the true length of 5000 recorded, so decompression runs out of
    // input.
    std::string tail = stored("/cut.js", std::string(5000, 'c')).stored;
    files.push_back({"/cut.js", tail.substr(0, tail.size() / 2), 5000});
    const std::string blob = quorlin::writeFileTable(files);  // the table is a view of it
    const EmbeddedFileTable table(blob);
    EXPECT_EQ(table.lookup_file("/good.js"), std::string(5000, 'g'));
    EXPECT_FALSE(table.lookup_file("/garbage.js"));
    EXPECT_FALSE(table.lookup_file("/short.js"));
    EXPECT_FALSE(table.lookup_file("/cut.js"));
}

TEST(FileTable, DuplicateKeysAreRefusedByTheBuildStep) {
    EXPECT_THROW(quorlin::writeFileTable({stored("/a", "1"), stored("/a", "2")}), std::runtime_error);
}

// Walks the folder on disk rather than the table, then compares the counts, so a file missing from
// the table and an entry with no file behind it both fail.
TEST(EmbeddedFixture, EveryFileRoundTripsByteForByte) {
    const EmbeddedFileTable table = fixtureTable();
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(QUORLIN_FIXTURE_DIR)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // Keys are paths relative to the fixture folder with forward slashes and one leading
        // slash, such as /assets/app.js.
        std::string key = fs::relative(entry.path(), QUORLIN_FIXTURE_DIR).generic_string();
        key.insert(key.begin(), '/');
        const auto got = table.lookup_file(key);
        ASSERT_TRUE(got) << key;
        EXPECT_EQ(*got, readFile(entry.path())) << key;
    }
    EXPECT_EQ(table.entryCount(), files);
    EXPECT_TRUE(table.lookup_file("/.well-known/plain")) << "hidden folders are included";
}

TEST(EmbeddedFixture, KeysMatchOnlyByteForByte) {
    const EmbeddedFileTable table = fixtureTable();
    ASSERT_TRUE(table.lookup_file("/index.html"));
    EXPECT_TRUE(table.lookup_file("/index.html")->starts_with("<!DOCTYPE html>"));
    for (const char* key : {"/INDEX.HTML", "index.html", "/index.html/", "/", "", "//index.html"})
        EXPECT_FALSE(table.lookup_file(key)) << key;
}

// The .br file is already a brotli stream before the table compresses it. A lookup must undo the
// table's own layer alone, so one more decompression is needed here to reach the page.
TEST(EmbeddedFixture, PrecompressedCopiesComeBackAsTheirOwnBytes) {
    const EmbeddedFileTable table = fixtureTable();
    const std::string page = *table.lookup_file("/index.html");
    const auto copy = table.lookup_file("/index.html.br");
    ASSERT_TRUE(copy);
    EXPECT_EQ(quorlin::brotliDecompress(*copy, page.size()), page);
    const auto gz = table.lookup_file("/index.html.gz");
    ASSERT_TRUE(gz);
    EXPECT_TRUE(gz->starts_with("\x1f\x8b\x08"));
}

}  // namespace
