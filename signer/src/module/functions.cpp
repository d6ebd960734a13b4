/*
 * Offers the signer's operations as a numbered table, in two phases. Module::Prepare checks and
 * converts the arguments at call time, and Module::Run later replays the converted values, looks
 * up the account's client and returns a JSON text. Each operation is a small struct whose Fields
 * serves both phases and whose Run does the work. Both client-creating functions bypass the table,
 * since they put a client into the registry that the others read. Failures come back as a JSON
 * object with an error member.
 */
#include "quorlin/signer/module/functions.hpp"

#include <array>
#include <memory>

#include "quorlin/signer/keys/clock.hpp"
#include "quorlin/signer/keys/key_manager.hpp"
#include "quorlin/signer/module/convert.hpp"
#include "quorlin/signer/random.hpp"
#include "quorlin/signer/scalar.hpp"
#include "quorlin/signer/tx/encoding.hpp"
#include "quorlin/signer/tx/json.hpp"
#include "quorlin/signer/wallet/texts.hpp"

#include "module/field_walks.hpp"

namespace quorlin::module {
namespace {

using keys::QuorlinClient;
using tx::TransactOpts;

// A flat JSON object of the result members, written into one buffer.
class ResultObject {
 public:
  // Room for a signed order's answer (about 520 bytes), so it is not regrown.
  ResultObject() {
    out_.reserve(kResultBytes);
    out_ += '{';
  }
  // Returns the object itself so that members can be chained. The value is written as a JSON
  // string, so JSON passed in stays nested text that the reader parses separately.
  ResultObject& Text(std::string_view name, std::string_view value) {
    Name(name);
    tx::AppendJsonString(out_, value);
    return *this;
  }
  ResultObject& Int(std::string_view name, std::int64_t value) {
    Name(name);
    tx::AppendDecimal(out_, value);
    return *this;
  }
  ResultObject& Bool(std::string_view name, bool value) {
    Name(name);
    out_ += value ? "true" : "false";
    return *this;
  }
  // Closes the object and moves the buffer out, so nothing may be added afterwards.
  std::string Done() {
    out_ += '}';
    return std::move(out_);
  }

 private:
  static constexpr std::size_t kResultBytes = 768;
  void Name(std::string_view name) {
    // A length of 1 means only the opening brace is there, so the first member gets no comma.
    if (out_.size() > 1) out_ += ',';
    tx::AppendJsonString(out_, name);
    out_ += ':';
  }
  std::string out_;
};

std::string NoClient(std::int64_t accountIndex) {
  return ErrorJson("client is not created for the account index " + std::to_string(accountIndex));
}

// Turns a built transaction or its error into the answer. The txInfo member is the transaction's
// JSON carried as a string, not as a nested object.
template <class Tx>
std::string SignedResult(const crypto::Result<Tx>& built) {
  if (!built) return ErrorJson(built.error().message);
  const Tx& tx = built.value();
  // The signed hash is the transaction hash computed with the client's chain id.
  return ResultObject().Text("txHash", tx.SignedHash).Text("txInfo", tx::ToJson(tx)).Done();
}

// An API key index left out stays unset, which is the case FullFillDefaultOps fills from the
// client. Key changes and transfers pass one explicitly, and it then takes precedence.
TransactOpts Opts(std::int64_t nonce, std::optional<std::uint8_t> apiKeyIndex = std::nullopt) {
  TransactOpts opts;
  opts.Nonce = nonce;
  opts.ApiKeyIndex = apiKeyIndex;
  return opts;
}

template <class Tx>
std::string Sign(const QuorlinClient& client, Tx request, std::int64_t nonce) {
  return SignedResult(keys::GetTransaction(client, std::move(request), Opts(nonce), keys::NowMillis()));
}

// Needs a client with a key manager; both ways of creating a client here set one.
tx::Bytes PubKeyOf(const QuorlinClient& client) {
  const auto key = client.keyManager->PubKeyBytes();
  return tx::Bytes(key.begin(), key.end());
}

// Each function below lists its fields once, in argument order after the account
// index (Fields, walked at call time and again by each run), and says what a run does
// with them (Run). The names are those of the refusal texts.

template <class W>
void OrderFields(W& w, tx::OrderInfo& o) {
  w.S16("marketIndex", o.MarketIndex);
  w.Int64("clientOrderIndex", o.ClientOrderIndex);
  w.TextInteger("baseAmount", o.BaseAmount);
  w.TextPrice("price", o.Price);
  w.U8("isAsk", o.IsAsk);
  w.U8("orderType", o.Type);
  w.U8("timeInForce", o.TimeInForce);
  w.U8("reduceOnly", o.ReduceOnly);
  w.TextPrice("triggerPrice", o.TriggerPrice);
  w.OrderExpiry("orderExpiry", o.OrderExpiry);
}

template <class W>
void TransferFields(W& w, tx::L2TransferTxInfo& t) {
  w.Int64("toAccountIndex", t.ToAccountIndex);
  w.S16("assetIndex", t.AssetIndex);
  w.U8("fromRouteType", t.FromRouteType);
  w.U8("toRouteType", t.ToRouteType);
  w.Int64("amount", t.Amount);
  w.Int64("fee", t.USDCFee);
  w.Memo("memo", t.Memo);
}

// A transaction signed with the client's key, its fields followed by the nonce.
template <class Tx>
struct Signed {
  Tx t;
  std::int64_t nonce = 0;
  // The transaction is copied because Sign consumes its argument. The account parameter goes
  // unused here, as the client was already looked up by it.
  std::string Run(const QuorlinClient& client, std::int64_t) const { return Sign(client, t, nonce); }
};

struct CreateSubAccount : Signed<tx::L2CreateSubAccountTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.Int64("nonce", nonce);
  }
};

struct CreatePublicPool : Signed<tx::L2CreatePublicPoolTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.Int64("operatorFee", t.OperatorFee);
    w.Int64("initialTotalShares", t.InitialTotalShares);
    w.U16("minOperatorShareRate", t.MinOperatorShareRate);
    w.Int64("nonce", nonce);
  }
};

struct UpdatePublicPool : Signed<tx::L2UpdatePublicPoolTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.Int64("publicPoolIndex", t.PublicPoolIndex);
    w.U8("status", t.Status);
    w.Int64("operatorFee", t.OperatorFee);
    w.U16("minOperatorShareRate", t.MinOperatorShareRate);
    w.Int64("nonce", nonce);
  }
};

// Takes eleven values: the ten of OrderFields and then the nonce. The account index before them is
// read by Prepare and Run, not here.
struct CreateOrder : Signed<tx::L2CreateOrderTxInfo> {
  template <class W>
  void Fields(W& w) {
    OrderFields(w, t.Order);
    w.Int64("nonce", nonce);
  }
};

struct CancelOrder : Signed<tx::L2CancelOrderTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.S16("marketIndex", t.MarketIndex);
    w.TextInteger("orderIndex", t.Index);
    w.Int64("nonce", nonce);
  }
};

struct Withdraw : Signed<tx::L2WithdrawTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.S16("assetIndex", t.AssetIndex);
    w.U8("routeType", t.RouteType);
    // Accepts amounts up to 64 unsigned bits. The replay carries them as an int64 with the same
    // bits, so a large amount looks negative until it is cast back.
    w.BigAmount("assetAmount", t.Amount);
    w.Int64("nonce", nonce);
  }
};

struct CancelAllOrders : Signed<tx::L2CancelAllOrdersTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.U8("timeInForce", t.TimeInForce);
    w.Int64("time", t.Time);
    w.Int64("nonce", nonce);
  }
};

// The rules differ from those for a new order: here baseAmount follows the Int64 rule and both
// prices the U32 rule, where OrderFields uses the text integer rules.
struct ModifyOrder : Signed<tx::L2ModifyOrderTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.S16("marketIndex", t.MarketIndex);
    w.TextInteger("orderIndex", t.Index);
    w.Int64("baseAmount", t.BaseAmount);
    w.U32("price", t.Price);
    w.U32("triggerPrice", t.TriggerPrice);
    w.Int64("nonce", nonce);
  }
};

// The members need this-> because the base class depends on the template parameter, so plain names
// would not be looked up in it.
template <class Tx>  // mint and burn
struct PoolShares : Signed<Tx> {
  template <class W>
  void Fields(W& w) {
    w.Int64("publicPoolIndex", this->t.PublicPoolIndex);
    w.TextInteger("shareAmount", this->t.ShareAmount);
    w.Int64("nonce", this->nonce);
  }
};

template <class Tx>  // stake and unstake
struct StakingShares : Signed<Tx> {
  template <class W>
  void Fields(W& w) {
    w.Int64("stakingPoolIndex", this->t.StakingPoolIndex);
    w.TextInteger("shareAmount", this->t.ShareAmount);
    w.Int64("nonce", this->nonce);
  }
};

struct UpdateLeverage : Signed<tx::L2UpdateLeverageTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.S16("marketIndex", t.MarketIndex);
    w.U16("initialMarginFraction", t.InitialMarginFraction);
    w.U8("marginMode", t.MarginMode);
    w.Int64("nonce", nonce);
  }
};

struct UpdateMargin : Signed<tx::L2UpdateMarginTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.S16("marketIndex", t.MarketIndex);
    w.Int64("usdcAmount", t.USDCAmount);
    w.U8("direction", t.Direction);
    w.Int64("nonce", nonce);
  }
};

struct UpdateAccountConfig : Signed<tx::L2UpdateAccountConfigTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.U8("accountTradingMode", t.AccountTradingMode);
    w.Int64("nonce", nonce);
  }
};

struct UpdateAccountAssetConfig : Signed<tx::L2UpdateAccountAssetConfigTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.S16("assetIndex", t.AssetIndex);
    w.U8("assetMarginMode", t.AssetMarginMode);
    w.Int64("nonce", nonce);
  }
};

struct CreateGroupedOrders : Signed<tx::L2CreateGroupedOrdersTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.U8("groupingType", t.GroupingType);
    std::uint8_t count = 0;
    // The count has to be read before the orders, since it sets how many follow. With 2 orders the
    // function takes 23 values: type, count, twenty order values and the nonce. If the count fails
    // to convert it stays 0, no order is walked, and the converter's error is reported.
    w.U8("orderCount", count);
    t.Orders.resize(count);
    for (auto& order : t.Orders) OrderFields(w, order);
    w.Int64("nonce", nonce);
  }
};

struct CreateStakingPool : Signed<tx::L2CreateStakingPoolTxInfo> {
  template <class W>
  void Fields(W& w) {
    w.Int64("initialTotalShares", t.InitialTotalShares);
    w.U16("minOperatorShareRate", t.MinOperatorShareRate);
    w.Int64("nonce", nonce);
  }
};

// The success member is true even when the body failed; pubKeySuccess tells the two apart, and a
// failed body is sent as an empty text without its error. The pk member appears only when a key is
// given.
std::string WalletTextResult(const crypto::Result<std::string>& body, std::optional<std::string> pk) {
  ResultObject r;
  r.Bool("success", true);
  if (pk) r.Text("pk", *pk);
  return r.Bool("pubKeySuccess", body.ok()).Text("body", body.ok() ? body.value() : "").Done();
}

// Key registration (or, with kRevoke, the all-zero key) with the argument key.
template <bool kRevoke>
struct ChangeKey {
  std::string walletSig;
  std::int64_t nonce = 0;
  std::uint8_t key = 0;
  template <class W>
  void Fields(W& w) {
    w.WalletSignature("l1Sig", walletSig);
    w.Int64("nonce", nonce);
    w.U8("apiKeyIndex", key);
  }
  std::string Run(const QuorlinClient& client, std::int64_t) const {
    tx::L2ChangePubKeyTxInfo request;
    request.PubKey = kRevoke ? tx::Bytes(tx::kPubKeySize, 0) : PubKeyOf(client);
    // The callee takes a span of signatures, so the single one is wrapped in an array that
    // outlives the call.
    const std::string sigs[] = {walletSig};
    return SignedResult(
        keys::GetChangePubKeyTransaction(client, std::move(request), sigs, Opts(nonce, key), keys::NowMillis()));
  }
};

// The wallet text of that key change.
template <bool kRevoke>
struct ChangeKeyText {
  std::int64_t nonce = 0;
  std::uint8_t key = 0;
  template <class W>
  void Fields(W& w) {
    w.Int64("nonce", nonce);
    w.U8("apiKeyIndex", key);
  }
  std::string Run(const QuorlinClient& client, std::int64_t) const {
    const tx::Bytes pub = kRevoke ? tx::Bytes(tx::kPubKeySize, 0) : PubKeyOf(client);
    // Passes the same public key choice, nonce and key index as ChangeKey does, since the wallet
    // signs this text and that signature then goes into ChangeKey. The caller must use the same
    // nonce and key index for both.
    auto body = wallet::GenerateChangePubKeySignBody(client, pub, Opts(nonce, key), keys::NowMillis());
    return WalletTextResult(body, tx::Hex(pub));
  }
};

// The wallet signature comes first among the fields, then nonce and key index, then the transfer
// itself. TransferText takes the same list without the signature.
struct Transfer {
  std::string walletSig;
  std::int64_t nonce = 0;
  std::uint8_t key = 0;
  tx::L2TransferTxInfo t;
  template <class W>
  void Fields(W& w) {
    w.WalletSignature("l1Sig", walletSig);
    w.Int64("nonce", nonce);
    w.U8("apiKeyIndex", key);
    TransferFields(w, t);
  }
  std::string Run(const QuorlinClient& client, std::int64_t) const {
    const std::string sigs[] = {walletSig};
    return SignedResult(keys::GetTransferTransaction(client, t, sigs, Opts(nonce, key), keys::NowMillis()));
  }
};

struct TransferText {
  std::int64_t nonce = 0;
  std::uint8_t key = 0;
  tx::L2TransferTxInfo t;
  template <class W>
  void Fields(W& w) {
    w.Int64("nonce", nonce);
    w.U8("apiKeyIndex", key);
    TransferFields(w, t);
  }
  std::string Run(const QuorlinClient& client, std::int64_t) const {
    return WalletTextResult(wallet::GenerateTransferSignBody(client, t, Opts(nonce, key), keys::NowMillis()),
                            std::nullopt);
  }
};

// Signs nothing: it returns the text built from the allocations and the client's chain id, or an
// error if the text cannot be built.
struct AirdropAllocationMessage {
  std::string allocations;
  template <class W>
  void Fields(W& w) {
    w.Text("allocations", allocations);
  }
  std::string Run(const QuorlinClient& client, std::int64_t) const {
    auto text = wallet::AirdropAllocationText(allocations, client.chainId);
    if (!text) return ErrorJson(text.error().message);
    return ResultObject().Text("message", text.value()).Done();
  }
};

struct AuthToken {
  // Wider than the U8 rule that fills it, because CreateAuthToken takes its indexes as int64.
  std::int64_t key = 0;
  template <class W>
  void Fields(W& w) {
    w.U8("apiKeyIndex", key);
  }
  std::string Run(const QuorlinClient& client, std::int64_t account) const {
    // CreateAuthToken counts in seconds, so the millisecond clock is divided: 1700000000999
    // becomes 1700000000.
    auto token = keys::CreateAuthToken(client, account, key, keys::NowMillis() / 1000);
    if (!token) return ErrorJson(token.error().message);
    const auto& t = token.value();
    return ResultObject()
        .Text("signature", t.signature)
        .Int("deadline", t.deadline)
        .Int("accountIndex", t.accountIndex)
        .Int("apiKeyIndex", t.apiKeyIndex)
        .Text("token", t.token)
        .Done();
  }
};

// The seed, chain id, account, nonce and key of _createClient, which makes the client
// rather than looking one up.
struct CreateClient {
  std::string seed;
  std::uint32_t chainId = 0;
  std::int64_t account = 0;
  std::int64_t nonce = 0;
  std::uint8_t key = 0;
  template <class W>
  void Fields(W& w) {
    w.Seed("seed", seed);
    w.U32("chainId", chainId);
    w.Int64("accountIndex", account);
    w.Int64("nonce", nonce);
    w.U8("apiKeyIndex", key);
  }
  // Runs on every way out of the enclosing scope, including failed conversions, and wipes the seed
  // held in this struct.
  ~CreateClient() {
    volatile char* p = seed.data();
    for (std::size_t i = 0; i < seed.size(); ++i) p[i] = 0;
  }
};

// The private key of the account's client: only the screen that hands a new API key to its
// owner asks for it; no other result carries it.
struct ApiKeyPrivateKey {
  // Takes no values of its own, so a run fails with "too many arguments" if anything follows the
  // account index.
  template <class W>
  void Fields(W&) {}
  std::string Run(const QuorlinClient& client, std::int64_t) const {
    auto prv = client.keyManager->PrvKeyBytes();
    std::string text = tx::Hex(prv);
    volatile std::uint8_t* p = prv.data();
    for (std::size_t i = 0; i < prv.size(); ++i) p[i] = 0;
    return ResultObject().Bool("success", true).Text("prv", text).Done();
  }
};

// _createClient's fields with a private key (80 hex digits) in place of the seed: how an
// outside program signs with a key it was handed.
struct CreateClientFromPrivateKey {
  std::string prv;
  std::uint32_t chainId = 0;
  std::int64_t account = 0;
  std::int64_t nonce = 0;
  std::uint8_t key = 0;
  template <class W>
  void Fields(W& w) {
    w.Seed("privateKey", prv);
    w.U32("chainId", chainId);
    w.Int64("accountIndex", account);
    w.Int64("nonce", nonce);
    w.U8("apiKeyIndex", key);
  }
  ~CreateClientFromPrivateKey() {
    volatile char* p = prv.data();
    for (std::size_t i = 0; i < prv.size(); ++i) p[i] = 0;
  }
};

// Accepts exactly 80 hex digits, least significant byte first, matching the little-endian bytes
// that PrvKeyBytes returns. The Seed rule has already removed a leading "0x". The account and API
// key index are set later by Run.
crypto::Result<QuorlinClient> ClientFromPrivateKey(std::string_view hex, std::uint32_t chainId) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::array<std::uint8_t, 40> bytes{};
  if (hex.size() != 2 * bytes.size()) return crypto::Error{"private key should be 40 bytes"};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Each byte takes two digits, high half first: "1f" gives 1 * 16 + 15 = 31.
    const int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return crypto::Error{"private key is not hexadecimal"};
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  const auto scalar = crypto::ecgfp5::ScalarElementFromLittleEndianBytes(bytes);
  bytes.fill(0);
  // A zero scalar is refused after conversion, so the test applies to the key itself and not to
  // its spelling.
  if (crypto::ecgfp5::Equals(scalar, crypto::ecgfp5::Scalar{})) return crypto::Error{"private key is zero"};
  QuorlinClient client;
  client.chainId = chainId;
  client.keyManager = std::make_shared<keys::SeedKeyManager>(scalar, crypto::OsRandomSource());
  return client;
}

// One function of the table: its fields converted at call time, and a run that walks
// the same fields over the converted values.
struct Function {
  void (*convert)(Converter&);
  std::string (*run)(const QuorlinClient&, std::int64_t accountIndex, ReplayWalk&);
};

// Builds the table row for one operation. The lambdas capture nothing, so they become plain
// function pointers, and each makes a fresh F; nothing passes between the phases except the
// converted values. Run is reached only when Finish confirms that every value was present and
// used.
template <class F>
constexpr Function Of() {
  return {[](Converter& c) {
            F f;
            ConvertWalk walk(c);
            f.Fields(walk);
          },
          [](const QuorlinClient& client, std::int64_t account, ReplayWalk& walk) {
            F f;
            f.Fields(walk);
            return walk.Finish() ? f.Run(client, account) : ErrorJson(walk.error());
          }};
}

// In publication order; index 0 (_createClient) has its own path.
const Function kFunctions[] = {
    {},
    Of<ChangeKey<false>>(),
    Of<ChangeKey<true>>(),
    Of<CreateSubAccount>(),
    Of<CreatePublicPool>(),
    Of<UpdatePublicPool>(),
    Of<CreateOrder>(),
    Of<CancelOrder>(),
    Of<Withdraw>(),
    Of<CancelAllOrders>(),
    Of<ModifyOrder>(),
    Of<Transfer>(),
    Of<PoolShares<tx::L2MintSharesTxInfo>>(),
    Of<PoolShares<tx::L2BurnSharesTxInfo>>(),
    Of<UpdateLeverage>(),
    Of<UpdateMargin>(),
    Of<UpdateAccountConfig>(),
    Of<UpdateAccountAssetConfig>(),
    Of<CreateGroupedOrders>(),
    Of<ChangeKeyText<false>>(),
    Of<ChangeKeyText<true>>(),
    Of<TransferText>(),
    Of<AirdropAllocationMessage>(),
    Of<AuthToken>(),
    Of<CreateStakingPool>(),
    Of<StakingShares<tx::L2StakeAssetsTxInfo>>(),
    Of<StakingShares<tx::L2UnstakeAssetsTxInfo>>(),
    Of<ApiKeyPrivateKey>(),
    {},
};
// A function index selects both a name and a row, so the two lists must have equal length and the
// same order. This check covers only the length; the order has to be kept by hand.
static_assert(std::size(kFunctions) == kFunctionNames.size());

constexpr std::size_t kCreateClient = 0;
constexpr std::size_t kCreateClientFromPrivateKey = 28;
// Fixes this index to its name at compile time. The rows at 0 and 28 are empty and hold null
// pointers, so moving either function without updating its constant would lead to a call through
// null.
static_assert(kFunctionNames[kCreateClientFromPrivateKey] == "_createClientFromPrivateKey");

}  // namespace

std::string ErrorJson(std::string_view text) { return ResultObject().Text("error", text).Done(); }

// Returns either converted values or an error text. It makes no client and signs nothing, though
// an order expiry of -1 is turned into a fixed time here.
Prepared Module::Prepare(std::size_t function, std::span<const Value> args) const {
  Prepared prepared;
  if (function >= kFunctionNames.size()) {
    prepared.errorJson = ErrorJson("unknown function");
    return prepared;
  }
  Converter c(args);
  if (function == kCreateClient) {
    CreateClient f;  // the client itself is made by the run
    ConvertWalk walk(c);
    f.Fields(walk);
  } else if (function == kCreateClientFromPrivateKey) {
    CreateClientFromPrivateKey f;
    ConvertWalk walk(c);
    f.Fields(walk);
  } else {
    // The account index is converted first and so becomes the first stored value, which Run reads
    // before the operation's own fields. An unknown account ends the call before the other
    // arguments are looked at. If the index itself is bad, convert still runs but takes nothing,
    // and the first error is reported below.
    const auto account = c.Int64("accountIndex");
    if (account && registry_.Find(*account) == nullptr) {
      prepared.errorJson = NoClient(*account);
      return prepared;
    }
    kFunctions[function].convert(c);
  }
  if (!c.ok()) {
    prepared.errorJson = ErrorJson(c.error());
    return prepared;
  }
  prepared.converted = std::move(c.out());
  return prepared;
}

// Expects the values Prepare produced for the same function index. Missing, extra or wrongly
// tagged values give an error text.
std::string Module::Run(std::size_t function, std::span<const Value> converted) {
  if (function >= kFunctionNames.size()) return ErrorJson("unknown function");
  ReplayWalk walk(converted);
  if (function == kCreateClient || function == kCreateClientFromPrivateKey) {
    std::int64_t account = 0, nonce = 0;
    std::uint8_t key = 0;
    // Starts as an error only so that the variable exists before the branches; each branch assigns
    // it or returns.
    crypto::Result<QuorlinClient> made = crypto::Error{""};
    if (function == kCreateClient) {
      CreateClient f;
      f.Fields(walk);
      if (!walk.Finish()) return ErrorJson(walk.error());
      made = keys::NewQuorlinClient(f.seed, f.chainId);
      // The plain values are copied out here because f, with the secret it wipes, is destroyed at
      // the end of the branch.
      account = f.account, nonce = f.nonce, key = f.key;
    } else {
      CreateClientFromPrivateKey f;
      f.Fields(walk);
      if (!walk.Finish()) return ErrorJson(walk.error());
      made = ClientFromPrivateKey(f.prv, f.chainId);
      account = f.account, nonce = f.nonce, key = f.key;
    }
    if (!made) return ErrorJson(made.error().message);
    QuorlinClient client = std::move(made).value();
    client.accountIndex = account;
    client.apiKeyIndex = key;
    // The client is registered before the text is built, so it can be used even if that text
    // fails. Both indexes must be set by this point.
    registry_.Put(account, client);
    // The registration text of the client's own key; its failure only clears the text.
    const tx::Bytes pub = PubKeyOf(client);
    TransactOpts opts;
    opts.Nonce = nonce;
    auto body = wallet::GenerateChangePubKeySignBody(client, pub, opts, keys::NowMillis());
    // The private key stays inside the module; only _getApiKeyPrivateKey hands it out.
    return WalletTextResult(body, tx::Hex(pub));
  }
  std::int64_t account = 0;
  walk.Int64("accountIndex", account);
  if (!walk.ok()) return ErrorJson(walk.error());
  // A client replaced since the call signs in its place.
  const QuorlinClient* client = registry_.Find(account);
  if (client == nullptr) return NoClient(account);
  // The same walk goes on after the account index, so the row's Finish checks the whole list of
  // values, not just its own part.
  return kFunctions[function].run(*client, account, walk);
}

}  // namespace quorlin::module
