// The sources keep one folder per concern, and folders depend one way: each may include
// only itself and the folders before it in this list, so the include graph has no cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks the include graph by reading the sources as text. A folder's position in this array is
// its rank, and a quoted include passes if the rank of its folder is not above that of the
// including file. With tx at 3, a file there may include market at 1 but not rest at 9. A new
// folder under src has to be placed here first.
constexpr std::array<const char*, 13> kLayers = {"common",  "market",   "accounts", "tx",     "trading",
                                                 "ledgers", "ethereum", "explorer", "stream", "rest",
                                                 "http",    "control",  "server"};

// Gives -1 for an unlisted folder, which the callers must test for, because -1 would pass the
// upper bound.
int rankOf(const std::string& folder) {
  auto it = std::find(kLayers.begin(), kLayers.end(), folder);
  return it == kLayers.end() ? -1 : int(it - kLayers.begin());
}

TEST(Layout, EveryFolderIncludesOnlyItselfAndTheFoldersBelowIt) {
  const fs::path src = fs::path(QDX_SOURCE_DIR) / "src";
  // Captures the first folder of a quoted include; angle brackets and paths without a slash do not
  // match.
  const std::regex include(R"re(^\s*#include\s+"([a-z_]+)/[^"]+")re");
  int files = 0;
  for (const auto& folder : fs::directory_iterator(src)) {
    ASSERT_TRUE(folder.is_directory()) << folder.path() << " lies outside every folder";
    const std::string name = folder.path().filename().string();
    const int rank = rankOf(name);
    ASSERT_GE(rank, 0) << name << " is in no layer: place it in kLayers";
    for (const auto& file : fs::directory_iterator(folder)) {
      ++files;
      std::ifstream in(file.path());
      std::string line;
      while (std::getline(in, line)) {
        std::smatch m;
        // Headers under quorlin have no rank and are exempt.
        if (!std::regex_search(line, m, include) || m[1] == "quorlin") continue;
        const int target = rankOf(m[1]);
        EXPECT_GE(target, 0) << file.path() << " includes an unknown folder: " << line;
        EXPECT_LE(target, rank) << file.path() << " reaches up into " << m[1] << ": " << line;
      }
    }
  }
  // Without this an empty source tree would pass unchecked.
  EXPECT_GT(files, 0);
}

}  // namespace
