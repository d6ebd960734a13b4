// signer.wasm's face toward the page runtime (web/tx/runtime): byte buffers in linear
// memory, one output buffer reused by every call, and the console import. The page
// runtime turns these into the 27 published functions and their deferred results.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wipe.hpp"
#include "quorlin/signer/module/functions.hpp"

#define QUORLIN_EXPORT(name) extern "C" __attribute__((export_name(#name), visibility("default")))

extern "C" __attribute__((import_module("quorlin"), import_name("console_log"))) void quorlin_console_log(
    const char* text, std::uint32_t length);

namespace {

quorlin::module::Module* g_module = nullptr;
std::vector<std::uint8_t> g_output;

// The page copies the output out right away; it stays valid until the next call.
std::uint32_t Output(std::uint8_t kind, std::string_view bytes) {
  g_output.assign(1, kind);
  g_output.insert(g_output.end(), bytes.begin(), bytes.end());
  return static_cast<std::uint32_t>(g_output.size());
}

constexpr std::uint8_t kConverted = 0;  // converted arguments follow
constexpr std::uint8_t kResult = 1;     // a result object's JSON follows

}  // namespace

QUORLIN_EXPORT(q_alloc) void* QAlloc(std::uint32_t size) { return std::malloc(size == 0 ? 1 : size); }

QUORLIN_EXPORT(q_free) void QFree(void* p) { std::free(p); }

QUORLIN_EXPORT(q_output) const std::uint8_t* QOutput() { return g_output.data(); }

// Makes the (empty) client registry; the runtime then publishes the functions.
QUORLIN_EXPORT(q_start) void QStart() {
  if (g_module == nullptr) g_module = new quorlin::module::Module();
  static constexpr std::string_view kStarted = "Webassembly Started";
  quorlin_console_log(kStarted.data(), kStarted.size());
}

// Converts a call's arguments: the output is either the converted arguments, to be
// passed to q_run by each deferred call, or the refusal's result object.
QUORLIN_EXPORT(q_prepare)
std::uint32_t QPrepare(std::uint32_t function, const std::uint8_t* args, std::uint32_t length) {
  if (g_module == nullptr) return Output(kResult, quorlin::module::ErrorJson("module is not started"));
  auto values = quorlin::module::DecodeValues({args, length});
  if (!values) return Output(kResult, quorlin::module::ErrorJson(values.error().message));
  auto prepared = g_module->Prepare(function, values.value());
  quorlin::module::WipeValues(values.value());
  if (prepared.errorJson) return Output(kResult, *prepared.errorJson);
  // Encoded straight into the output, which q_clear_output wipes.
  g_output.assign(1, kConverted);
  quorlin::module::EncodeValues(prepared.converted, g_output);
  quorlin::module::WipeValues(prepared.converted);
  return static_cast<std::uint32_t>(g_output.size());
}

// One run of a deferred call; the output is the result object's JSON.
QUORLIN_EXPORT(q_run) std::uint32_t QRun(std::uint32_t function, const std::uint8_t* converted, std::uint32_t length) {
  if (g_module == nullptr) return Output(kResult, quorlin::module::ErrorJson("module is not started"));
  auto values = quorlin::module::DecodeValues({converted, length});
  if (!values) return Output(kResult, quorlin::module::ErrorJson(values.error().message));
  const std::uint32_t written = Output(kResult, g_module->Run(function, values.value()));
  quorlin::module::WipeValues(values.value());
  return written;
}

// Clears the output buffer, which may have held a seed.
QUORLIN_EXPORT(q_clear_output) void QClearOutput() {
  quorlin::crypto::SecureWipe(g_output.data(), g_output.size());
  g_output.clear();
}
