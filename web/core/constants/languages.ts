export interface InterfaceLanguage {
  code: string;
  name: string;
}

export const INTERFACE_LANGUAGES: readonly InterfaceLanguage[] = [
  { code: 'en', name: 'English' },
  { code: 'zh', name: '普通话' },
  { code: 'ko', name: '한국어' },
  { code: 'ja', name: '日本語' },
  { code: 'tr', name: 'Türkçe' },
  { code: 'es', name: 'Español' },
  { code: 'ru', name: 'Русский' },
];

const KOREAN_MAX_MAIN_ACCOUNT_INDEX = 695000;

/** Korean is offered only to main accounts up to a fixed index. */
export function getInterfaceLanguages(mainAccountIndex: number | null | undefined): InterfaceLanguage[] {
  const offerKorean = typeof mainAccountIndex === 'number' && mainAccountIndex > 0 && mainAccountIndex <= KOREAN_MAX_MAIN_ACCOUNT_INDEX;
  return INTERFACE_LANGUAGES.filter((l) => l.code !== 'ko' || offerKorean);
}
