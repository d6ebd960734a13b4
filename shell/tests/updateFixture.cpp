/*
 * Builds a temporary folder of certificates, minisign keys, installers and signatures by running
 * command-line tools, then starts a Python server on it. The constructor's order matters, since
 * keys must exist before the files they sign and the server needs its certificate. A failing tool
 * throws, but a server that does not report a port merely leaves port_ at zero, which ready()
 * exposes. The remaining methods work on the same folder through dir_.
 */
#include "updateFixture.h"

#include <sodium.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorlin::test {
namespace {

// The tool's output is discarded, so the command in the exception is the only trace of what
// failed.
void run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("failed: " + command);
}

}  // namespace

std::string base64(const std::string& bytes) {
    // The length from libsodium includes the terminating zero: 3 bytes need 5, and the resize
    // below brings the string to its 4 characters.
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);
    return out;
}

UpdateFixture::UpdateFixture() {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/quorlin-update-XXXXXX";
    dir_ = mkdtemp(path);
    const std::string d = dir_;
    // Both authorities are made alike, but only ca.pem signs the server certificate; other-ca.pem
    // gives a trust root that does not match it.
    const std::string ca =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -addext basicConstraints=critical,CA:TRUE"
        " -addext keyUsage=critical,keyCertSign,cRLSign";
    run(ca + " -keyout " + d + "/ca.key -out " + d + "/ca.pem -subj /CN=QuorlinTestCA");
    run(ca + " -keyout " + d + "/other-ca.key -out " + d + "/other-ca.pem -subj /CN=OtherTestCA");
    run("openssl req -newkey rsa:2048 -nodes -keyout " + d + "/server.key -out " + d +
        "/server.csr -subj /CN=localhost");
    // The names must cover localhost, the host that url() uses, or clients that check the host
    // name would refuse the certificate.
    write("ext.cnf", "subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    run("openssl x509 -req -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
        "/ca.key -CAcreateserial -out " + d + "/server.pem -days 2 -extfile " + d + "/ext.cnf");

    // -W makes a key without a password, so neither this command nor the later signing stops at a
    // prompt.
    run("minisign -G -W -p " + d + "/t.pub -s " + d + "/t.key");
    run("minisign -G -W -p " + d + "/o.pub -s " + d + "/o.key");
    pubkey_ = base64(read("t.pub"));

    std::string installer = "MZ";
    for (int i = 0; i < 70000; ++i) installer += static_cast<char>('a' + i % 26);
    write("inst.exe", installer);
    std::string tampered = installer;
    // Index 1000 holds a 'k' (998 % 26 is 10), so this changes one byte and keeps the length.
    tampered[1000] = '!';
    write("tampered.exe", tampered);
    write("unknown.bin", "XX not an installer");
    run("cd " + d +
        " && python3 -c \"import zipfile; z=zipfile.ZipFile('setup.zip','w'); "
        "z.writestr('docs/readme.txt','x'); z.writestr('Quorlin-setup.exe','MZ zipped'); z.close(); "
        "z=zipfile.ZipFile('bare.zip','w'); z.writestr('readme.txt','x'); z.close()\"");

    const std::string sign = "minisign -S -s " + d + "/t.key -t release -m " + d + "/";
    run(sign + "inst.exe -x " + d + "/inst.exe.minisig");
    run("minisign -S -l -s " + d + "/t.key -m " + d + "/inst.exe -x " + d + "/inst.exe.legacy.minisig");
    run("minisign -S -s " + d + "/o.key -m " + d + "/inst.exe -x " + d + "/inst.exe.other.minisig");
    for (const char* file : {"unknown.bin", "setup.zip", "bare.zip"})
        run(sign + file + " -x " + d + "/" + file + ".minisig");
    // The same signature with its trusted comment changed.
    std::string sig = read("inst.exe.minisig");
    // Both texts are 24 characters long. Searching with the word "release" passes over the
    // "untrusted comment:" line, which contains the same first words.
    sig.replace(sig.find("trusted comment: release"), 24, "trusted comment: forged!");
    write("inst.exe.comment.minisig", sig);

    const std::string server =
        std::string("python3 ") + QUORLIN_UPDATE_SERVER + " " + d + " " + d + "/server.pem " + d + "/server.key";
    server_ = popen(server.c_str(), "w");  // its stdin closing stops it
    if (!server_) throw std::runtime_error("cannot start the update server");
    // Waits up to about 10 seconds, 200 rounds of 50 ms. The port file may be missing or still
    // empty, and read() returns an empty string for both.
    for (int i = 0; i < 200 && port_ == 0; ++i) {
        const std::string text = read("port");
        if (!text.empty())
            port_ = static_cast<std::uint16_t>(std::stoi(text));
        else
            usleep(50000);
    }
}

UpdateFixture::~UpdateFixture() {
    // pclose closes the server's stdin and then waits for it to end, so the folder is not deleted
    // under a running server.
    if (server_) pclose(server_);
    std::system(("rm -rf " + dir_).c_str());
}

std::string UpdateFixture::url(const std::string& path) const {
    return "https://localhost:" + std::to_string(port_) + "/" + path;
}

std::string UpdateFixture::signature(const std::string& file) const { return base64(read(file)); }

void UpdateFixture::write(const std::string& name, const std::string& content) const {
    // The temporary stream closes at the end of this statement, so the content can be read as soon
    // as write() returns.
    std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
}

std::string UpdateFixture::read(const std::string& name) const {
    // A file that cannot be opened gives an empty string and no error; the constructor's wait for
    // the port relies on this.
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace quorlin::test
