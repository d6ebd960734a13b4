import { walletServices, type DepositButtonProps } from './walletServices';

/** The Funds feature's deposit button, or nothing while it is not provided. */
export function DepositCallToAction(props: DepositButtonProps) {
  const Button = walletServices.DepositButton;
  return Button ? <Button {...props} /> : null;
}
