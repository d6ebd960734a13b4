// Request for quote: the provider around the order panel, the panel, and its tab button.
export { RfqProvider, useRfqContext, openIntentsKey, responseCountsKey, RESPONSE_POLL_MS } from './RfqProvider';
export { RfqPanel, RfqQuoteComparison, RfqPriceImpact } from './RfqPanel';
export { RFQTabButton } from './RFQTabButton';
export { CascadeLoader } from './CascadeLoader';
export { useRfqActions } from './useRfqActions';
export * from './rfqLogic';
