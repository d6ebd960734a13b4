import { Component, type ReactNode } from 'react';
import { captureException } from './errorReporter';

interface Props {
  fallback: ReactNode;
  children?: ReactNode;
}

/** Reports an error thrown below it and shows the fallback in its place. */
export class ReportingErrorBoundary extends Component<Props, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: unknown) {
    captureException(error);
  }

  render() {
    return this.state.failed ? this.props.fallback : this.props.children;
  }
}
