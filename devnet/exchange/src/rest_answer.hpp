#pragma once
// What a REST operation answers, and the exchange's error codes for it.
#include <string>

namespace qdx {

struct RestAnswer {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
};

inline constexpr int kCodeOk = 200;
inline constexpr int kCodeInvalidParam = 20001;
inline constexpr int kCodeUnknownMarket = 20008;
inline constexpr int kCodeAccountNotFound = 21100;
inline constexpr int kCodeNotFound = 29404;
inline constexpr int kCodeServerError = 29500;

// {"code": code, "message": message} with the given HTTP status.
RestAnswer errorAnswer(int status, int code, const std::string& message);

}  // namespace qdx
