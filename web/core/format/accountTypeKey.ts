// The text key of an account type.
import { AccountType } from '../../trading/orderModel/accountEnums';

export function getAccountTypeKey(type: unknown): 'main' | 'sub' | 'public' | 'quorlin_public' | 'unknown' {
  switch (type) {
    case AccountType.Main:
      return 'main';
    case AccountType.Sub:
      return 'sub';
    case AccountType.Public:
      return 'public';
    case AccountType.QuorlinPublic:
      return 'quorlin_public';
    default:
      return 'unknown';
  }
}
