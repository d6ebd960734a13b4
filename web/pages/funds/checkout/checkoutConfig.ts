// What the client gives the outside checkout kit: its configuration, its theme, and the route of a
// deposit (where the funds go, which targets the user may pick, titles and minimums).
import { appSettings } from '../../../app/settings';
import { CHECKOUT_CHAIN_ID, USDC_TOKEN_ADDRESS, ZERO_ADDRESS } from '../../../core/constants/chains';
import { useMemo } from 'react';
import { usePreference } from '../../../core/preferences';

const ROLLUP_ETH = '0x0000000000000000000000000000000000000001';
const WETH = '0xC02aaA39b223FE8D0A0e5C4F27eAD9083C756Cc2';
const LOGO = '/quorlin.png';
const USDC_ICON = appSettings.assetHost ? `${appSettings.assetHost}/tokens/USDC.svg` : LOGO;

const env = (import.meta.env ?? {}) as Record<string, string | undefined>;
const settingAddress = (name: string): string => (/^0x[0-9a-fA-F]{40}$/.test(env[name]?.trim() ?? '') ? env[name]!.trim() : '');

/** Ethereum tokens offered as spot targets, in the kit's order; one without an address is left out. */
const SPOT_TOKENS = [
  { ticker: 'AAVE', tokenAddress: '0x7Fc66500c84A76Ad7e9c93437bFc5Ac33E2DDaE9' },
  { ticker: 'LDO', tokenAddress: '0x5A98FcBEA516Cf06857215779Fd812CA3beF1B32' },
  { ticker: 'LINK', tokenAddress: '0x514910771AF9Ca656af840dff83E8264EcF986CA' },
  { ticker: 'SKY', tokenAddress: '0x56072C95FAA701256059aa122697B133aDEd9279' },
  { ticker: 'UNI', tokenAddress: '0x1f9840a85d5aF5bf1D1762F925BDADdC4201F984' },
  { ticker: 'AZTEC', tokenAddress: settingAddress('VITE_CHECKOUT_AZTEC_ADDRESS') },
  { ticker: 'QRN', tokenAddress: settingAddress('VITE_CHECKOUT_QRN_ADDRESS') },
].filter((t) => t.tokenAddress !== '');

interface CheckoutTarget {
  chainId: string;
  tokenAddress: string;
  routingId: string;
  ticker: string;
}

export interface CheckoutRoute {
  targetChain: string;
  targetAsset: string;
  targetAssetTicker: string;
  checkoutItemTitle: string;
  iconSrc: string;
  customRecipient: string;
  dynamicRoutingId: string;
  startingStep: 'SOURCE_CHANGE';
  candidates: CheckoutTarget[];
  titleFor(tokenAddress: string): string;
  minimumUsdFor(tokenAddress: string): number;
  usdcOnEthereum: string;
}

const TITLES: [string, string][] = [
  [ZERO_ADDRESS, 'Deposit USDC Perps'],
  [USDC_TOKEN_ADDRESS, 'Deposit USDC Perps'],
  [ROLLUP_ETH, 'Deposit ETH Spot'],
  [WETH, 'Deposit ETH Spot'],
  ...SPOT_TOKENS.map((t): [string, string] => [t.tokenAddress, `Deposit ${t.ticker} Spot`]),
];

/** The dialog's title for the chosen target token. */
export function checkoutTitleFor(tokenAddress: string): string {
  const address = tokenAddress.toLowerCase();
  return TITLES.find(([a]) => a.toLowerCase() === address)?.[1] ?? 'Deposit';
}

const FIVE_DOLLAR_SOURCES = [WETH, ROLLUP_ETH, ...SPOT_TOKENS.filter((t) => t.ticker === 'AZTEC').map((t) => t.tokenAddress)].map((a) =>
  a.toLowerCase(),
);

/** The least a source token may pay, in US dollars. */
export const checkoutMinimumUsdFor = (tokenAddress: string): number => (FIVE_DOLLAR_SOURCES.includes(tokenAddress.toLowerCase()) ? 5 : 2);

/** Ethereum twins of the rollup's tokens, for reading what a checkout delivered. */
export const ETHEREUM_TWIN: Readonly<Record<string, string>> = { [ZERO_ADDRESS]: USDC_TOKEN_ADDRESS, [ROLLUP_ETH]: WETH };

/** Where a deposit goes: the account on the rollup when there is one, else USDC on Ethereum for the wallet. */
export function checkoutConfigFor(accountIndex: number, walletAddress: string): CheckoutRoute {
  const existing = accountIndex > 0;
  const spot = SPOT_TOKENS.map((t) => ({
    chainId: '1',
    tokenAddress: t.tokenAddress,
    routingId: `QUORLIN_${t.ticker}_SPOT_NEW_USER`,
    ticker: t.ticker,
  }));
  const candidates: CheckoutTarget[] = existing
    ? [
        { chainId: CHECKOUT_CHAIN_ID, tokenAddress: ZERO_ADDRESS, routingId: 'QUORLIN_USDC_PERPS', ticker: 'USDC' },
        { chainId: CHECKOUT_CHAIN_ID, tokenAddress: ROLLUP_ETH, routingId: 'QUORLIN_ETH_SPOT', ticker: 'ETH' },
        ...spot,
      ]
    : [
        { chainId: '1', tokenAddress: USDC_TOKEN_ADDRESS, routingId: 'QUORLIN_USDC_PERPS_NEW_USER', ticker: 'USDC' },
        { chainId: '1', tokenAddress: WETH, routingId: 'QUORLIN_ETH_SPOT_NEW_USER', ticker: 'ETH' },
        ...spot,
      ];
  return {
    targetChain: existing ? CHECKOUT_CHAIN_ID : '1',
    targetAsset: existing ? ZERO_ADDRESS : USDC_TOKEN_ADDRESS,
    targetAssetTicker: 'USDC',
    checkoutItemTitle: 'USDC',
    iconSrc: USDC_ICON,
    customRecipient: existing ? String(accountIndex) : walletAddress,
    dynamicRoutingId: existing ? 'QUORLIN_USDC_PERPS' : 'QUORLIN_USDC_PERPS_NEW_USER',
    startingStep: 'SOURCE_CHANGE',
    candidates,
    titleFor: checkoutTitleFor,
    minimumUsdFor: checkoutMinimumUsdFor,
    usdcOnEthereum: USDC_TOKEN_ADDRESS,
  };
}

/** The kit's dark theme in the client's colours. */
export const checkoutTheme = {
  base: 'dark',
  fontFamily: 'inherit',
  overlayBlur: false,
  modalZIndex: 49,
  colors: {
    primaryText: '#F3F3F3',
    secondaryText: '#B4B4B6',
    tertiaryText: '#858585',
    lightStroke: '#2B2B30',
    mediumStroke: '#2B2B30',
    heavyStroke: '#3F3F46',
    actionColor: '#5E85FF',
    offBackground: '#19191E',
    offBackgroundInverse: '#E6E6E1',
    modalBackground: '#121219',
    modalBackdrop: 'rgba(6, 6, 12, 0.5)',
    primaryButtonBackground: 'linear-gradient(180deg, #5A80F6 0%, #5171D4 100%)',
    primaryButtonHover: 'linear-gradient(180deg, #88A5FF 0%, #6E91FF 100%)',
    primaryButtonDisabled: 'linear-gradient(180deg, rgba(90, 128, 246, 0.5) 0%, rgba(81, 113, 212, 0.5) 100%)',
    primaryButtonText: '#FFFFFF',
    primaryButtonDisabledText: 'rgba(255, 255, 255, 0.5)',
    tertiaryButtonBackground: '#1F1F24',
    tertiaryButtonHover: '#2B2B30',
    tertiaryButtonDisabled: 'rgba(31, 31, 36, 0.5)',
    tabBackground: '#2B2B30',
    toggleBackground: '#2B2B30',
    activeTabBorder: '#34343C',
    buttonBorderGradient: 'none',
    amountOptionBackground: '#19191E',
    amountOptionBorder: '#3F3F46',
  },
  radii: { default: '4px', modal: '8px', youSendYouReceive: '24px' },
  shadows: { button: 'inset 0 0 1px #f7f7f7' },
  fontSizes: { small: '11px/16px', topBarTitle: '12px/18px', bottomButton: '12px/18px' },
  spacing: { bottomButtonHeight: '30px', sourceListGap: '8px', toggleOuter: '12px', toggleInner: '4px' },
};

export interface CheckoutConfig {
  appName: string;
  apiKey: string;
  externalUserId?: string;
  uiCustomizations: {
    alignTitle: 'left';
    customFontFamily: { primary: string };
    transferCryptoScreen: { showYouSendYouReceive: boolean };
    confirmationScreen: {
      destinationConfig: { icon: { src: string; alt: string }; text: string; url: string };
      selectedRouteConfig: { passthroughImage: string };
    };
    sourceChangeScreen: { showTargetAssetSelection: boolean; showWalletOnInsufficientBalance: boolean; showWalletConnect: boolean };
  };
}

/** The kit's configuration: null without a kit key (no kit in this build). */
export function useCheckoutConfig(): CheckoutConfig | null {
  const [mobileLogin] = usePreference('mobileLoginL1Address');
  const linked = typeof mobileLogin === 'string' && mobileLogin !== '' ? mobileLogin : undefined;
  return useMemo(() => checkoutConfig(linked), [linked]);
}

function checkoutConfig(linked: string | undefined): CheckoutConfig | null {
  const apiKey = appSettings.checkoutKitKey;
  if (!apiKey) return null;
  return {
    appName: 'Quorlin',
    apiKey,
    externalUserId: linked,
    uiCustomizations: {
      alignTitle: 'left',
      customFontFamily: { primary: 'inter' },
      transferCryptoScreen: { showYouSendYouReceive: true },
      confirmationScreen: {
        destinationConfig: {
          icon: { src: LOGO, alt: 'Quorlin Account' },
          text: 'Quorlin Account',
          url: `${window.location.origin}/portfolio`,
        },
        selectedRouteConfig: { passthroughImage: LOGO },
      },
      sourceChangeScreen: { showTargetAssetSelection: true, showWalletOnInsufficientBalance: true, showWalletConnect: !linked },
    },
  };
}
