#include "quorlin/signer/module/functions.hpp"

#include <algorithm>

#include "quorlin/signer/keys/clock.hpp"
#include "quorlin/signer/module/convert.hpp"
#include "quorlin/signer/tx/encoding.hpp"
#include "quorlin/signer/tx/json.hpp"
#include "quorlin/signer/wallet/texts.hpp"

namespace quorlin::module {
namespace {

using keys::QuorlinClient;
using tx::TransactOpts;

// A flat JSON object of the result members.
class ResultObject {
 public:
  ResultObject& Text(std::string_view name, std::string_view value) { return Member(name, tx::JsonString(value)); }
  ResultObject& Int(std::string_view name, std::int64_t value) { return Member(name, std::to_string(value)); }
  ResultObject& Bool(std::string_view name, bool value) { return Member(name, value ? "true" : "false"); }
  std::string Done() { return "{" + body_ + "}"; }

 private:
  ResultObject& Member(std::string_view name, std::string_view json) {
    if (!body_.empty()) body_ += ',';
    body_ += tx::JsonString(name);
    body_ += ':';
    body_ += json;
    return *this;
  }
  std::string body_;
};

std::string NoClient(std::int64_t accountIndex) {
  return ErrorJson("client is not created for the account index " + std::to_string(accountIndex));
}

// Replays the converted arguments in the order they were made.
class Args {
 public:
  explicit Args(std::span<const Value> values) : values_(values) {}
  std::int64_t I() { return at_ < values_.size() ? values_[at_++].integer : 0; }
  const std::string& S() {
    static const std::string kEmpty;
    return at_ < values_.size() ? values_[at_++].text : kEmpty;
  }

 private:
  std::span<const Value> values_;
  std::size_t at_ = 0;
};

template <class Tx>
std::string SignedResult(const crypto::Result<Tx>& built) {
  if (!built) return ErrorJson(built.error().message);
  const Tx& tx = built.value();
  // The signed hash is the transaction hash computed with the client's chain id.
  return ResultObject().Text("txHash", tx.SignedHash).Text("txInfo", tx::ToJson(tx)).Done();
}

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

tx::Bytes PubKeyOf(const QuorlinClient& client) {
  const auto key = client.keyManager->PubKeyBytes();
  return tx::Bytes(key.begin(), key.end());
}

tx::OrderInfo ReadOrder(Args& a) {
  tx::OrderInfo o;
  o.MarketIndex = static_cast<std::int16_t>(a.I());
  o.ClientOrderIndex = a.I();
  o.BaseAmount = a.I();
  o.Price = static_cast<std::uint32_t>(a.I());
  o.IsAsk = static_cast<std::uint8_t>(a.I());
  o.Type = static_cast<std::uint8_t>(a.I());
  o.TimeInForce = static_cast<std::uint8_t>(a.I());
  o.ReduceOnly = static_cast<std::uint8_t>(a.I());
  o.TriggerPrice = static_cast<std::uint32_t>(a.I());
  o.OrderExpiry = a.I();
  return o;
}

void ConvertOrder(Converter& c) {
  c.S16("marketIndex");
  c.Int64("clientOrderIndex");
  c.TextInteger("baseAmount");
  c.TextInteger("price", 0, 0xFFFFFFFFLL);
  c.U8("isAsk");
  c.U8("orderType");
  c.U8("timeInForce");
  c.U8("reduceOnly");
  c.TextInteger("triggerPrice", 0, 0xFFFFFFFFLL);
  if (auto expiry = c.Int64("orderExpiry"); expiry && *expiry == -1)
    c.out().back().integer = keys::NowMillis() + kDefaultOrderExpiryMs;
}

tx::L2TransferTxInfo ReadTransfer(Args& a) {
  tx::L2TransferTxInfo t;
  t.ToAccountIndex = a.I();
  t.AssetIndex = static_cast<std::int16_t>(a.I());
  t.FromRouteType = static_cast<std::uint8_t>(a.I());
  t.ToRouteType = static_cast<std::uint8_t>(a.I());
  t.Amount = a.I();
  t.USDCFee = a.I();
  const std::string& memo = a.S();
  std::copy_n(memo.begin(), std::min(memo.size(), t.Memo.size()), t.Memo.begin());
  return t;
}

void ConvertTransfer(Converter& c) {
  c.Int64("toAccountIndex");
  c.S16("assetIndex");
  c.U8("fromRouteType");
  c.U8("toRouteType");
  c.Int64("amount");
  c.Int64("fee");
  c.Memo("memo");
}

// How one function converts its arguments after the account index, and what it does.
struct Function {
  void (*convert)(Converter&);
  std::string (*run)(const QuorlinClient&, std::int64_t accountIndex, Args&);
};

std::string WalletTextResult(const crypto::Result<std::string>& body, std::optional<std::string> pk) {
  ResultObject r;
  r.Bool("success", true);
  if (pk) r.Text("pk", *pk);
  return r.Bool("pubKeySuccess", body.ok()).Text("body", body.ok() ? body.value() : "").Done();
}

std::string ChangeKey(const QuorlinClient& client, Args& a, bool revoke) {
  const std::string& walletSig = a.S();
  const std::int64_t nonce = a.I();
  const auto key = static_cast<std::uint8_t>(a.I());
  tx::L2ChangePubKeyTxInfo request;
  request.PubKey = revoke ? tx::Bytes(tx::kPubKeySize, 0) : PubKeyOf(client);
  const std::string sigs[] = {walletSig};
  return SignedResult(keys::GetChangePubKeyTransaction(client, std::move(request), sigs, Opts(nonce, key),
                                                       keys::NowMillis()));
}

std::string ChangeKeyText(const QuorlinClient& client, Args& a, bool revoke) {
  const std::int64_t nonce = a.I();
  const auto key = static_cast<std::uint8_t>(a.I());
  const tx::Bytes pub = revoke ? tx::Bytes(tx::kPubKeySize, 0) : PubKeyOf(client);
  auto body = wallet::GenerateChangePubKeySignBody(client, pub, Opts(nonce, key), keys::NowMillis());
  return WalletTextResult(body, tx::Hex(pub));
}

// Index 0 (_createClient) has its own path; this table holds the other 26 in order.
const Function kFunctions[] = {
    {},  // _createClient
    // _signChangePubKey(account, walletSig, nonce, key)
    {[](Converter& c) { c.WalletSignature("l1Sig"); c.Int64("nonce"); c.U8("apiKeyIndex"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) { return ChangeKey(cl, a, false); }},
    // _signRevokePubKey(account, walletSig, nonce, key)
    {[](Converter& c) { c.WalletSignature("l1Sig"); c.Int64("nonce"); c.U8("apiKeyIndex"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) { return ChangeKey(cl, a, true); }},
    // _signCreateSubAccount(account, nonce)
    {[](Converter& c) { c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) { return Sign(cl, tx::L2CreateSubAccountTxInfo{}, a.I()); }},
    // _signCreatePublicPool(account, fee, initialShares, minRate, nonce)
    {[](Converter& c) {
       c.Int64("operatorFee"); c.Int64("initialTotalShares"); c.U16("minOperatorShareRate"); c.Int64("nonce");
     },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2CreatePublicPoolTxInfo t;
       t.OperatorFee = a.I();
       t.InitialTotalShares = a.I();
       t.MinOperatorShareRate = static_cast<std::uint16_t>(a.I());
       return Sign(cl, t, a.I());
     }},
    // _signUpdatePublicPool(account, pool, status, fee, minRate, nonce)
    {[](Converter& c) {
       c.Int64("publicPoolIndex"); c.U8("status"); c.Int64("operatorFee"); c.U16("minOperatorShareRate");
       c.Int64("nonce");
     },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2UpdatePublicPoolTxInfo t;
       t.PublicPoolIndex = a.I();
       t.Status = static_cast<std::uint8_t>(a.I());
       t.OperatorFee = a.I();
       t.MinOperatorShareRate = static_cast<std::uint16_t>(a.I());
       return Sign(cl, t, a.I());
     }},
    // _signCreateOrder(account, 10 order values, nonce)
    {[](Converter& c) { ConvertOrder(c); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2CreateOrderTxInfo t;
       t.Order = ReadOrder(a);
       return Sign(cl, t, a.I());
     }},
    // _signCancelOrder(account, market, orderIndex, nonce)
    {[](Converter& c) { c.S16("marketIndex"); c.TextInteger("orderIndex"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2CancelOrderTxInfo t;
       t.MarketIndex = static_cast<std::int16_t>(a.I());
       t.Index = a.I();
       return Sign(cl, t, a.I());
     }},
    // _signWithdraw(account, asset, route, amount, nonce)
    {[](Converter& c) { c.S16("assetIndex"); c.U8("routeType"); c.BigAmount("assetAmount"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2WithdrawTxInfo t;
       t.AssetIndex = static_cast<std::int16_t>(a.I());
       t.RouteType = static_cast<std::uint8_t>(a.I());
       t.Amount = static_cast<std::uint64_t>(a.I());
       return Sign(cl, t, a.I());
     }},
    // _signCancelAllOrders(account, timeInForce, time, nonce)
    {[](Converter& c) { c.U8("timeInForce"); c.Int64("time"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2CancelAllOrdersTxInfo t;
       t.TimeInForce = static_cast<std::uint8_t>(a.I());
       t.Time = a.I();
       return Sign(cl, t, a.I());
     }},
    // _signModifyOrder(account, market, orderIndex, baseAmount, price, triggerPrice, nonce)
    {[](Converter& c) {
       c.S16("marketIndex"); c.TextInteger("orderIndex"); c.Int64("baseAmount"); c.U32("price");
       c.U32("triggerPrice"); c.Int64("nonce");
     },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2ModifyOrderTxInfo t;
       t.MarketIndex = static_cast<std::int16_t>(a.I());
       t.Index = a.I();
       t.BaseAmount = a.I();
       t.Price = static_cast<std::uint32_t>(a.I());
       t.TriggerPrice = static_cast<std::uint32_t>(a.I());
       return Sign(cl, t, a.I());
     }},
    // _signTransfer(account, walletSig, nonce, key, to, asset, fromRoute, toRoute, amount, fee, memo)
    {[](Converter& c) { c.WalletSignature("l1Sig"); c.Int64("nonce"); c.U8("apiKeyIndex"); ConvertTransfer(c); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       const std::string walletSig = a.S();
       const std::int64_t nonce = a.I();
       const auto key = static_cast<std::uint8_t>(a.I());
       const std::string sigs[] = {walletSig};
       return SignedResult(
           keys::GetTransferTransaction(cl, ReadTransfer(a), sigs, Opts(nonce, key), keys::NowMillis()));
     }},
    // _signMintShares(account, pool, shares, nonce)
    {[](Converter& c) { c.Int64("publicPoolIndex"); c.TextInteger("shareAmount"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2MintSharesTxInfo t;
       t.PublicPoolIndex = a.I();
       t.ShareAmount = a.I();
       return Sign(cl, t, a.I());
     }},
    // _signBurnShares(account, pool, shares, nonce)
    {[](Converter& c) { c.Int64("publicPoolIndex"); c.TextInteger("shareAmount"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2BurnSharesTxInfo t;
       t.PublicPoolIndex = a.I();
       t.ShareAmount = a.I();
       return Sign(cl, t, a.I());
     }},
    // _signUpdateLeverage(account, market, fraction, marginMode, nonce)
    {[](Converter& c) { c.S16("marketIndex"); c.U16("initialMarginFraction"); c.U8("marginMode"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2UpdateLeverageTxInfo t;
       t.MarketIndex = static_cast<std::int16_t>(a.I());
       t.InitialMarginFraction = static_cast<std::uint16_t>(a.I());
       t.MarginMode = static_cast<std::uint8_t>(a.I());
       return Sign(cl, t, a.I());
     }},
    // _signUpdateMargin(account, market, amount, direction, nonce)
    {[](Converter& c) { c.S16("marketIndex"); c.Int64("usdcAmount"); c.U8("direction"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2UpdateMarginTxInfo t;
       t.MarketIndex = static_cast<std::int16_t>(a.I());
       t.USDCAmount = a.I();
       t.Direction = static_cast<std::uint8_t>(a.I());
       return Sign(cl, t, a.I());
     }},
    // _signUpdateAccountConfig(account, mode, nonce)
    {[](Converter& c) { c.U8("accountTradingMode"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2UpdateAccountConfigTxInfo t;
       t.AccountTradingMode = static_cast<std::uint8_t>(a.I());
       return Sign(cl, t, a.I());
     }},
    // _signUpdateAccountAssetConfig(account, asset, mode, nonce)
    {[](Converter& c) { c.S16("assetIndex"); c.U8("assetMarginMode"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2UpdateAccountAssetConfigTxInfo t;
       t.AssetIndex = static_cast<std::int16_t>(a.I());
       t.AssetMarginMode = static_cast<std::uint8_t>(a.I());
       return Sign(cl, t, a.I());
     }},
    // _signCreateGroupedOrders(account, groupingType, n, 10 values per order, nonce)
    {[](Converter& c) {
       c.U8("groupingType");
       const auto count = c.U8("orderCount");
       for (std::int64_t i = 0; count && i < *count && c.ok(); ++i) ConvertOrder(c);
       c.Int64("nonce");
     },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2CreateGroupedOrdersTxInfo t;
       t.GroupingType = static_cast<std::uint8_t>(a.I());
       const std::int64_t count = a.I();
       for (std::int64_t i = 0; i < count; ++i) t.Orders.push_back(ReadOrder(a));
       return Sign(cl, t, a.I());
     }},
    // _getChangePubKeyTransaction(account, nonce, key)
    {[](Converter& c) { c.Int64("nonce"); c.U8("apiKeyIndex"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) { return ChangeKeyText(cl, a, false); }},
    // _getRevokePubKeyTransaction(account, nonce, key)
    {[](Converter& c) { c.Int64("nonce"); c.U8("apiKeyIndex"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) { return ChangeKeyText(cl, a, true); }},
    // _getTransferTransaction(account, nonce, key, to, asset, fromRoute, toRoute, amount, fee, memo)
    {[](Converter& c) { c.Int64("nonce"); c.U8("apiKeyIndex"); ConvertTransfer(c); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       const std::int64_t nonce = a.I();
       const auto key = static_cast<std::uint8_t>(a.I());
       auto body = wallet::GenerateTransferSignBody(cl, ReadTransfer(a), Opts(nonce, key), keys::NowMillis());
       return WalletTextResult(body, std::nullopt);
     }},
    // _getAirdropAllocationMessage(account, allocations)
    {[](Converter& c) { c.Text("allocations"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       return ResultObject().Text("message", wallet::AirdropAllocationText(a.S(), cl.chainId)).Done();
     }},
    // _createAuthToken(account, key)
    {[](Converter& c) { c.U8("apiKeyIndex"); },
     [](const QuorlinClient& cl, std::int64_t account, Args& a) {
       const std::int64_t key = a.I();
       auto token = keys::CreateAuthToken(cl, account, key, keys::NowMillis() / 1000);
       if (!token) return ErrorJson(token.error().message);
       const auto& t = token.value();
       return ResultObject()
           .Text("signature", t.signature)
           .Int("deadline", t.deadline)
           .Int("accountIndex", t.accountIndex)
           .Int("apiKeyIndex", t.apiKeyIndex)
           .Text("token", t.token)
           .Done();
     }},
    // _signCreateStakingPool(account, initialShares, minRate, nonce)
    {[](Converter& c) { c.Int64("initialTotalShares"); c.U16("minOperatorShareRate"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2CreateStakingPoolTxInfo t;
       t.InitialTotalShares = a.I();
       t.MinOperatorShareRate = static_cast<std::uint16_t>(a.I());
       return Sign(cl, t, a.I());
     }},
    // _signStakeAssets(account, pool, shares, nonce)
    {[](Converter& c) { c.Int64("stakingPoolIndex"); c.TextInteger("shareAmount"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2StakeAssetsTxInfo t;
       t.StakingPoolIndex = a.I();
       t.ShareAmount = a.I();
       return Sign(cl, t, a.I());
     }},
    // _signUnstakeAssets(account, pool, shares, nonce)
    {[](Converter& c) { c.Int64("stakingPoolIndex"); c.TextInteger("shareAmount"); c.Int64("nonce"); },
     [](const QuorlinClient& cl, std::int64_t, Args& a) {
       tx::L2UnstakeAssetsTxInfo t;
       t.StakingPoolIndex = a.I();
       t.ShareAmount = a.I();
       return Sign(cl, t, a.I());
     }},
};
static_assert(std::size(kFunctions) == kFunctionNames.size());

constexpr std::size_t kCreateClient = 0;

}  // namespace

std::string ErrorJson(std::string_view text) { return ResultObject().Text("error", text).Done(); }

Prepared Module::Prepare(std::size_t function, std::span<const Value> args) const {
  Prepared prepared;
  if (function >= kFunctionNames.size()) {
    prepared.errorJson = ErrorJson("unknown function");
    return prepared;
  }
  Converter c(args);
  if (function == kCreateClient) {
    // The seed loses one leading "0x"; the client itself is made by the run.
    if (auto seed = c.Text("seed"); seed && seed->rfind("0x", 0) == 0) c.out().back().text.erase(0, 2);
    c.U32("chainId");
    c.Int64("accountIndex");
    c.Int64("nonce");
    c.U8("apiKeyIndex");
  } else {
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

std::string Module::Run(std::size_t function, std::span<const Value> converted) {
  if (function >= kFunctionNames.size()) return ErrorJson("unknown function");
  Args a(converted);
  if (function == kCreateClient) {
    const std::string& seed = a.S();
    const auto chainId = static_cast<std::uint32_t>(a.I());
    const std::int64_t account = a.I();
    const std::int64_t nonce = a.I();
    const auto key = static_cast<std::uint8_t>(a.I());
    auto made = keys::NewQuorlinClient(seed, chainId);
    if (!made) return ErrorJson(made.error().message);
    QuorlinClient client = std::move(made).value();
    client.accountIndex = account;
    client.apiKeyIndex = key;
    registry_.Put(account, client);
    // The registration text of the client's own key; its failure only clears the text.
    const tx::Bytes pub = PubKeyOf(client);
    TransactOpts opts;
    opts.Nonce = nonce;
    auto body = wallet::GenerateChangePubKeySignBody(client, pub, opts, keys::NowMillis());
    // The private key stays inside the module: nothing on the page reads it.
    return WalletTextResult(body, tx::Hex(pub));
  }
  const std::int64_t account = a.I();
  // A client replaced since the call signs in its place.
  const QuorlinClient* client = registry_.Find(account);
  if (client == nullptr) return NoClient(account);
  return kFunctions[function].run(*client, account, a);
}

}  // namespace quorlin::module
