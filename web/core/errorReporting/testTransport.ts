// A transport for the error-report client that keeps the envelopes instead of sending them.
export function recordingTransport(sent: unknown[]) {
  return () => ({
    send: async (envelope: unknown) => {
      sent.push(envelope);
      return {};
    },
    flush: async () => true,
  });
}
