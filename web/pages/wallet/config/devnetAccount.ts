// Only the one account maker the devnet wallet needs: importing the accounts module whole
// would bring every mnemonic word list into the chunk evaluated at start-up.
export { privateKeyToAccount } from 'viem/accounts';
