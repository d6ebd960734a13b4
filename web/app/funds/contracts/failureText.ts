// What a failed chain call tells the user: the library's short message, with the decoded
// contract error's name when the call reverted with one.
import { BaseError, ContractFunctionRevertedError } from 'viem';

export function failureText(error: unknown): string {
  if (error instanceof BaseError) {
    const revert = error.walk((e) => e instanceof ContractFunctionRevertedError) as ContractFunctionRevertedError | null;
    const name = revert?.data?.errorName;
    if (revert && name && name !== 'Error' && name !== 'Panic') return `${revert.shortMessage.replace(/\.$/, '')}: ${name}`;
    return (revert ?? error).shortMessage;
  }
  if (error instanceof Error) return error.message || error.name;
  return String(error);
}
