/*
 * Puts a downloaded update on disk as a runnable installer and builds the command that starts it.
 * placeInstaller tells the format from the leading bytes, makes a fresh temporary folder and
 * either writes the file there or unpacks a ZIP archive into it. The path and kind it returns
 * match what nsisCommand or msiCommand needs, and InstallerCommand::commandLine joins the
 * resulting arguments into one quoted string. Failures come back as text in the variant.
 */
#include "installer.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace quorlin::updater {
namespace {

// Input shorter than the mark does not match, so empty input has no kind.
bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

// Gives the extension without its dot and in lower case, so "Setup.EXE" gives "exe"; a name
// without a dot gives an empty string.
std::string lowerExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out write errors that buffering would still hide. A failed
    // open shows here as well.
    return static_cast<bool>(out.flush());
}

// Extracts every regular entry under `folder`; entries that would leave it
// are refused. Returns the first top-level .exe/.msi.
std::variant<PlacedInstaller, std::string> extractZip(std::span<const std::uint8_t> bytes,
                                                      const std::filesystem::path& folder) {
    zip_error_t error;
    zip_error_init(&error);
    // The last argument 0 leaves the buffer with the caller: libzip reads from bytes directly, so
    // they must stay valid until the archive is discarded.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        std::string text = std::string("could not read the ZIP archive: ") + zip_error_strerror(&error);
        // A successful open hands the source over to the archive, so it is freed here only when
        // the open failed.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return text;
    }
    zip_error_fini(&error);
    std::optional<PlacedInstaller> found;
    std::string failure;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count && failure.empty(); ++i) {
        const char* name = zip_get_name(archive, i, 0);
        if (!name) continue;
        // Normalising first exposes names that climb out through a subfolder: "a/../../b" becomes
        // "../b" and is refused, while "a/../b" becomes "b" and is accepted.
        const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
        if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
            failure = std::string("unsafe path in the ZIP archive: ") + name;
            break;
        }
        const std::filesystem::path target = folder / relative;
        // A folder that cannot be made (a file of that name came first) shows
        // as the failure to write what goes into it, not as an exception.
        std::error_code unmade;
        // ZIP marks a folder entry by a trailing slash; there is no data to extract for it.
        if (std::string_view(name).ends_with('/')) {
            std::filesystem::create_directories(target, unmade);
            continue;
        }
        // An archive need not list a folder before the files in it, so the parent is made for each
        // file.
        std::filesystem::create_directories(target.parent_path(), unmade);
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        if (!file) {
            failure = std::string("could not read ") + name + " from the ZIP archive";
            break;
        }
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        char chunk[65536];
        zip_int64_t got = 0;
        while ((got = zip_fread(file, chunk, sizeof chunk)) > 0) out.write(chunk, got);
        zip_fclose(file);
        // A negative count is a read error from libzip. Failed writes stay recorded in the stream,
        // so this one test after the loop covers every chunk. Setting failure also ends the outer
        // loop.
        if (got < 0 || !out.flush()) failure = std::string("could not extract ") + name;
        const std::string ext = lowerExtension(relative.filename().string());
        // Only the first match in archive order counts, and only at the top level:
        // "tools/setup.exe" is extracted but not chosen.
        if (!found && relative.parent_path().empty() && (ext == "exe" || ext == "msi"))
            found = PlacedInstaller{target, ext == "exe" ? InstallerKind::Nsis : InstallerKind::Msi};
    }
    // Closes the archive without writing anything back; it was opened read-only.
    zip_discard(archive);
    if (!failure.empty()) return failure;
    if (!found) return std::string("binary for the current target not found in the archive");
    return *found;
}

}  // namespace

// Judges by content alone, so a file name or a declared type plays no part. Unknown content gives
// nothing, which placeInstaller turns into an error.
std::optional<InstallerKind> installerKind(std::span<const std::uint8_t> bytes) {
    if (startsWith(bytes, {0x50, 0x4B, 0x03, 0x04}) || startsWith(bytes, {0x50, 0x4B, 0x05, 0x06}) ||
        startsWith(bytes, {0x50, 0x4B, 0x07, 0x08}) ||
        startsWith(bytes, {0x50, 0x4B, 0x30, 0x30, 0x50, 0x4B, 0x03, 0x04}))
        return InstallerKind::Zip;
    if (startsWith(bytes, {0x4D, 0x5A})) return InstallerKind::Nsis;
    if (startsWith(bytes, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1})) return InstallerKind::Msi;
    return std::nullopt;
}

// Quotes one argument by the rules of the usual Windows argument parsers, where backslashes are
// special only in front of a quote. An argument without spaces, tabs or quotes passes unchanged;
// an empty one becomes a pair of quotes, as it would vanish otherwise.
std::string windowsQuote(std::string_view arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string_view::npos) return std::string(arg);
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // With the line below, a run of n backslashes before a quote comes out as 2n + 1: one
        // backslash and a quote become three backslashes and a quote. Before other characters the
        // run keeps its length.
        if (c == '"') out.append(backslashes + 1, '\\');  // escape the run and the quote
        out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');  // a closing quote follows
    out += '"';
    return out;
}

// Escapes one argument for use inside the quoted LAUNCHAPPARGS value, where a doubled quote stands
// for a single one. Surrounding quotes are therefore written as two and a quote within the value
// as four.
std::string msiEscape(std::string_view arg) {
    if (arg.empty()) return "\"\"\"\"";
    if (arg.find_first_of(" \"") == std::string_view::npos) return std::string(arg);
    std::string prefix, value(arg);
    // For an option with a value only the part after the first "=" is quoted: --name=a b becomes
    // --name=""a b"".
    if (arg.starts_with('-'))
        if (const auto eq = arg.find('='); eq != std::string_view::npos) {
            prefix = std::string(arg.substr(0, eq + 1));
            value = std::string(arg.substr(eq + 1));
        }
    std::string escaped;
    for (char c : value) escaped += c == '"' ? std::string("\"\"\"\"") : std::string(1, c);
    return prefix + "\"\"" + escaped + "\"\"";
}

std::string InstallerCommand::commandLine() const {
    std::string line;
    for (const std::string& arg : args) {
        if (!line.empty()) line += ' ';
        line += windowsQuote(arg);
    }
    return line;
}

// The order is fixed: mode switches, "/UPDATE", "/ARGS", the program's start arguments, then the
// extra installer arguments. Passive mode with the start argument --x gives /P /R /UPDATE /ARGS
// --x; a mode other than Passive and Quiet adds no switches.
InstallerCommand nsisCommand(const std::string& installer, InstallMode mode, const std::vector<std::string>& startArgs,
                             const std::vector<std::string>& installerArgs) {
    InstallerCommand command{installer, {}};
    if (mode == InstallMode::Passive) command.args = {"/P", "/R"};
    if (mode == InstallMode::Quiet) command.args = {"/S", "/R"};
    command.args.insert(command.args.end(), {"/UPDATE", "/ARGS"});
    command.args.insert(command.args.end(), startArgs.begin(), startArgs.end());
    command.args.insert(command.args.end(), installerArgs.begin(), installerArgs.end());
    return command;
}

InstallerCommand msiCommand(const std::string& package, InstallMode mode, const std::vector<std::string>& startArgs,
                            const std::vector<std::string>& installerArgs, std::optional<std::string> systemRoot) {
    // With a system root the full path is used, so finding msiexec does not depend on a search;
    // without it the bare name remains.
    InstallerCommand command{systemRoot ? *systemRoot + "\\System32\\msiexec.exe" : "msiexec.exe", {}};
    const char* flag = mode == InstallMode::Passive ? "/passive" : mode == InstallMode::Quiet ? "/quiet" : "/qb+";
    command.args = {"/i", package, flag, "/promptrestart"};
    command.args.insert(command.args.end(), installerArgs.begin(), installerArgs.end());
    command.args.push_back("AUTOLAUNCHAPP=True");
    std::string launchArgs;
    for (const std::string& arg : startArgs) {
        if (!launchArgs.empty()) launchArgs += ' ';
        launchArgs += msiEscape(arg);
    }
    // The property is passed even without start arguments, then with an empty value.
    command.args.push_back("LAUNCHAPPARGS=\"" + launchArgs + "\"");
    return command;
}

// Returns the installer's path and its kind, which is Nsis or Msi even when the download was a ZIP
// archive. On success the folder stays, because the returned path points into it.
std::variant<PlacedInstaller, std::string> placeInstaller(std::span<const std::uint8_t> bytes, std::string_view package,
                                                          std::string_view version, const std::filesystem::path& temp) {
    const auto kind = installerKind(bytes);
    if (!kind) return std::string("invalid updater binary format");
    if (temp.empty()) return std::string("could not create the update folder: there is no temporary folder");
    std::string pattern = (temp / (std::string(package) + "-" + std::string(version) + "-updater-XXXXXX")).string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so pattern holds
    // the real name only after this call.
    if (!mkdtemp(pattern.data())) return "could not create the update folder: " + std::string(std::strerror(errno));
    const std::filesystem::path folder = pattern;
    // Run at once as a lambda so that each failure returned after the folder exists passes through
    // the one clean-up below.
    auto placed = [&]() -> std::variant<PlacedInstaller, std::string> {
        if (*kind == InstallerKind::Zip) return extractZip(bytes, folder);
        const std::string name = std::string(package) + "-" + std::string(version) + "-installer" +
                                 (*kind == InstallerKind::Nsis ? ".exe" : ".msi");
        if (!writeFile(folder / name, bytes)) return "could not write the installer file " + (folder / name).string();
        return PlacedInstaller{folder / name, *kind};
    }();
    // A failed install leaves nothing behind: neither its folder nor what was extracted into it.
    if (std::holds_alternative<std::string>(placed)) {
        // The error-code overload keeps a failed clean-up from throwing and hiding the first
        // error.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return placed;
}

}  // namespace quorlin::updater
