// Each product link is a deployment setting; an empty one hides its entry.
const env = import.meta.env as Record<string, string | undefined>;

const docs = env.VITE_LINK_API_KEY_DOCS ?? '';

export const PRODUCT_LINKS = {
  community: env.VITE_LINK_COMMUNITY ?? '',
  x: env.VITE_LINK_X ?? '',
  messagingChannel: env.VITE_LINK_MESSAGING ?? '',
  documentation: env.VITE_LINK_DOCS ?? '',
  apiKeyDocumentation: docs,
  readOnlyApiKeyDocumentation: docs ? `${docs}#read-only-authentication` : '',
  premiumSupportBot: env.VITE_LINK_PREMIUM_SUPPORT ?? '',
  vipChat: env.VITE_LINK_VIP_CHAT ?? '',
  airdropSenderAddress: env.VITE_AIRDROP_SENDER_ADDRESS ?? '',
} as const;
