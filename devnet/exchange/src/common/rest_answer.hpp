#pragma once
// What a REST operation answers: a status and a body, errors as {code, message}.
#include <string>

#include "common/error_codes.hpp"

namespace qdx {

struct RestAnswer {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
};

inline constexpr int kCodeOk = 200;

// {"code": code, "message": message} with the given HTTP status.
RestAnswer errorAnswer(int status, int code, const std::string& message);

}  // namespace qdx
