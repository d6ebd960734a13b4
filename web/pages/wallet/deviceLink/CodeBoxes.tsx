import { DEVICE_LINK_CODE_LENGTH } from './deviceLinkCode';

/** The code's characters in separate boxes ("-" before there is a code). */
export function CodeBoxes({ code, blurred, testId }: { code: string | null; blurred?: boolean; testId?: string }) {
  return (
    <div className={`q-code-boxes${blurred ? ' q-blur-until-hover' : ''}`} data-testid={testId}>
      {Array.from({ length: DEVICE_LINK_CODE_LENGTH }, (_, i) => (
        <span key={i} className="q-code-box">
          {code ? code[i] : '-'}
        </span>
      ))}
    </div>
  );
}
