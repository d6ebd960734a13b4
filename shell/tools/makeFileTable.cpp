// Build step: turns a front-end distribution folder into a file table blob.
//   quorlin-make-file-table <folder> <out.bin> [quality]
#include "fileTableWriter.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using quorlin::StoredFile;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins the relative path's parts with slashes, whatever the platform's separator:
// dist/assets/a.js under dist becomes "/assets/a.js".
std::string keyOf(const fs::path& root, const fs::path& file) {
    std::string key;
    for (const auto& part : fs::relative(file, root)) key += "/" + part.string();
    return key;
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: " << argv[0] << " <folder> <out.bin> [quality]\n";
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path outPath = argv[2];
    // Text that is not a number makes stoi throw, which ends in exit status 1.
    const int quality = argc == 4 ? std::stoi(argv[3]) : 11;

    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) paths.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the blob the same from run to run.
    std::sort(paths.begin(), paths.end());

    // Sized in advance so that each worker writes to its own element without a lock.
    std::vector<StoredFile> files(paths.size());
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        // The atomic increment hands each index to one worker; a worker stops once its index is
        // past the end.
        for (std::size_t i; (i = next++) < paths.size();) {
            try {
                const std::string bytes = readFile(paths[i]);
                files[i] = {keyOf(root, paths[i]), quorlin::brotliCompress(bytes, quality), bytes.size()};
            } catch (...) {
                std::lock_guard lock(failureLock);
                // An exception leaving a thread would end the process, so it is kept for the main
                // thread. With several failures the last one stored is reported.
                failure = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0, which the clamp raises to one thread.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    // Read without the lock, which is fine after every worker has been joined.
    if (failure) std::rethrow_exception(failure);

    const std::string blob = quorlin::writeFileTable(files);
    const fs::path tmp = outPath.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(blob.data(), static_cast<std::streamsize>(blob.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    // The stream is closed by now, and the output path is replaced only after the temporary file
    // was written.
    fs::rename(tmp, outPath);
    return 0;
} catch (const std::exception& e) {
    std::cerr << "quorlin-make-file-table: " << e.what() << "\n";
    return 1;
}
