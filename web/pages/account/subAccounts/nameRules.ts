// Sub-account names: at most 25 characters in the field, at least 3 once trimmed.
export const MAX_NAME_LENGTH = 25;
const MIN_NAME_LENGTH = 3;

export const fieldText = (raw: string) => raw.slice(0, MAX_NAME_LENGTH);
export const nameToSend = (text: string) => text.trim();
export const nameIsValid = (text: string) => nameToSend(text).length >= MIN_NAME_LENGTH;
/** The minimum-length banner shows for 1 or 2 trimmed characters, never for an empty field. */
export const showsTooShort = (text: string) => {
  const n = nameToSend(text).length;
  return n > 0 && n < MIN_NAME_LENGTH;
};
