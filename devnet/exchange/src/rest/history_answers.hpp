#pragma once
// The account's histories from this exchange's own ledger: finished orders, trades,
// funding payments and liquidations paged by cursor, the PnL and balance series,
// the funds listings (deposits, withdrawals, transfers) and the CSV exports.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "accounts/accounts.hpp"
#include "accounts/auth_token.hpp"
#include "common/form.hpp"
#include "common/rest_answer.hpp"
#include "rest/catalog.hpp"
#include "trading/account_json.hpp"
#include "tx/tx_engine.hpp"

namespace qdx {

class HistoryAnswers {
 public:
  // Exports are served under this path, one file per request, named by 32 random bytes: the
  // address is the file's only key (the client fetches it bare), so it must not be guessable.
  static constexpr std::string_view kExportPrefix = "/exports/";
  // A prepared file answers 404 until this long after its request, as a real export is built later.
  static constexpr int64_t kExportDelayMs = 1'500;
  // And is removed this long after it is ready: the client gives up polling after 300 s.
  static constexpr int64_t kExportLifetimeMs = 10 * 60'000;

  HistoryAnswers(Accounts& accounts, const Trading& trading, const AccountJson& json, const TxEngine& engine,
                 const AuthGate& auth)
      : accounts_(accounts), trading_(trading), json_(json), engine_(engine), auth_(auth) {}

  // The answer when this operation is one served here; `host` names this server for export addresses.
  std::optional<RestAnswer> answer(const OperationEntry& op, const Params& params, const std::string& token,
                                   const std::string& host, int64_t now_ms);
  // A prepared export file, when the path is under the export prefix; files past their
  // lifetime are removed first.
  std::optional<RestAnswer> exportFile(const std::string& path, int64_t now_ms);

  // Accounts whose histories anyone may read: pools trade in the open.
  std::function<bool(int64_t account)> public_account;
  // Transfer records kept elsewhere (pool moves), newest first; `types` is the listing's filter.
  std::function<std::vector<Json>(int64_t account, const std::string& types)> more_transfers;
  // QRN the account has staked at the end of a second, for the PnL series.
  std::function<double(int64_t account, int64_t t_s)> staked_qrn_at;
  // For a pool: USD its depositors paid in and took out up to a second, for the PnL series.
  std::function<std::pair<double, double>(int64_t pool, int64_t t_s)> pool_flows_at;

 private:
  struct ExportFile {
    std::string csv;
    int64_t ready_ms = 0;
  };
  RestAnswer pnl(const Account& a, const Params& params, int64_t now_ms) const;
  RestAnswer exportData(const Account& a, const Params& params, const std::string& host, int64_t now_ms);
  RestAnswer transfers(const Account& a, const Params& params) const;

  Accounts& accounts_;
  const Trading& trading_;
  const AccountJson& json_;
  const TxEngine& engine_;
  const AuthGate& auth_;
  void dropExpiredExports(int64_t now_ms);
  std::map<std::string, ExportFile> exports_;  // by the file's random name
};

}  // namespace qdx
