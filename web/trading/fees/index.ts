export * from './feeTiers';
export * from './venues';
export * from './leaseFee';
