import * as Dialog from '@radix-ui/react-dialog';
import { lazy, Suspense, useContext, type ContextType, type ReactNode } from 'react';
import { UNSAFE_LocationContext } from 'react-router';
import { Icon } from './Icon';
import { mergeClassNames } from './mergeClassNames';
import { useResponsive } from './responsive';

export interface ModalProps {
  open: boolean;
  onOpenChange?: (open: boolean) => void;
  onClickBack?: () => void;
  title?: ReactNode;
  header?: ReactNode;
  subHeader?: ReactNode;
  buttons?: ReactNode;
  preventClose?: boolean;
  hideCloseButton?: boolean;
  preventCloseByClickingOutside?: boolean;
  dataTestId?: string;
  className?: string;
  children?: ReactNode;
}

/** The route on which modals stay hidden, so the wallet-connect page is never covered. */
const MODAL_DISABLED_ROUTE = '/mobile-app-wallet-connect';

export const stopDefault = (e: Event) => e.preventDefault();

/** How a modal or a phone's sheet may close: the same rules for both. */
export function closeRules({ onOpenChange, preventClose, hideCloseButton, preventCloseByClickingOutside }: ModalProps) {
  const change = (next: boolean) => {
    if (!next && preventClose) return;
    onOpenChange?.(next);
  };
  return { change, blockOutside: !!(preventClose || preventCloseByClickingOutside), showClose: !preventClose && !hideCloseButton };
}

// Phones draw their sheets with a drawer library the desktop never needs: it arrives with the first
// sheet a phone mounts.
const BottomSheetModal = lazy(() => import('./BottomSheet').then((m) => ({ default: m.BottomSheetModal })));
const PhoneSettingsDrawer = lazy(() => import('./BottomSheet').then((m) => ({ default: m.PhoneSettingsDrawer })));

export function ModalHeader({
  title,
  header,
  onClickBack,
  showClose,
  onClose,
  Title,
}: {
  title?: ReactNode;
  header?: ReactNode;
  onClickBack?: () => void;
  showClose: boolean;
  onClose: () => void;
  Title: typeof Dialog.Title;
}) {
  return (
    <div className="q-modal-header">
      {onClickBack && (
        <button type="button" className="q-modal-back" aria-label="Back" onClick={onClickBack}>
          <Icon icon="chevron" className="q-size-16 q-rotate-90" />
        </button>
      )}
      {header != null ? (
        <>
          <Title className="q-sr-only">{title}</Title>
          {header}
        </>
      ) : (
        <Title className="q-modal-title">{title}</Title>
      )}
      {showClose && (
        <button type="button" className="q-modal-close" aria-label="Close" data-testid="modal-close-button" onClick={onClose}>
          <Icon icon="x" className="q-size-16" />
        </button>
      )}
    </div>
  );
}

export function Modal(props: ModalProps) {
  const {
    open,
    onClickBack,
    title,
    header,
    subHeader,
    buttons,
    preventClose,
    preventCloseByClickingOutside,
    dataTestId,
    className,
    children,
  } = props;
  const { change, blockOutside, showClose } = closeRules(props);
  return (
    <Dialog.Root open={open} onOpenChange={change} modal={!preventCloseByClickingOutside}>
      <Dialog.Portal>
        {preventCloseByClickingOutside ? (
          <div className="q-modal-backdrop" aria-hidden="true" />
        ) : (
          <Dialog.Overlay className="q-modal-backdrop" />
        )}
        <Dialog.Content
          className={mergeClassNames('q-modal', className)}
          data-testid={dataTestId}
          aria-describedby={undefined}
          onPointerDownOutside={blockOutside ? stopDefault : undefined}
          onInteractOutside={blockOutside ? stopDefault : undefined}
          onFocusOutside={preventCloseByClickingOutside ? stopDefault : undefined}
          onEscapeKeyDown={preventClose ? stopDefault : undefined}
        >
          <ModalHeader
            title={title}
            header={header}
            onClickBack={onClickBack}
            Title={Dialog.Title}
            showClose={showClose}
            onClose={() => change(false)}
          />
          {subHeader != null && <div className="q-modal-subheader">{subHeader}</div>}
          <div className="q-modal-body">{children}</div>
          {buttons != null && <div className="q-modal-buttons">{buttons}</div>}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

function useRoutePath(): string {
  // The router's location context is empty outside a router (tests, screens mounted bare); the
  // page's own path stands in then. Read directly, since useLocation throws there.
  const routed: ContextType<typeof UNSAFE_LocationContext> | null = useContext(UNSAFE_LocationContext);
  return routed ? routed.location.pathname : typeof window !== 'undefined' ? window.location.pathname : '/';
}

/** Every modal of the client: a bottom sheet on phones, a dialog elsewhere, hidden on the wallet-connect page. */
export function ResponsiveModal({ byPassModalDisabledRoutes, ...props }: ModalProps & { byPassModalDisabledRoutes?: boolean }) {
  const { isMobile } = useResponsive();
  const path = useRoutePath();
  if (path === MODAL_DISABLED_ROUTE && !byPassModalDisabledRoutes) return null;
  return isMobile ? (
    <Suspense fallback={null}>
      <BottomSheetModal {...props} />
    </Suspense>
  ) : (
    <Modal {...props} />
  );
}

export function SettingsDrawerShell({
  open,
  onOpenChange,
  children,
  className,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  children?: ReactNode;
  className?: string;
}) {
  const { isMobile } = useResponsive();
  if (isMobile) {
    return (
      <Suspense fallback={null}>
        <PhoneSettingsDrawer open={open} onOpenChange={onOpenChange} className={className}>
          {children}
        </PhoneSettingsDrawer>
      </Suspense>
    );
  }
  return (
    <Dialog.Root open={open} onOpenChange={onOpenChange}>
      <Dialog.Portal>
        <Dialog.Content className={mergeClassNames('q-settings-drawer q-settings-drawer-desktop', className)} aria-describedby={undefined}>
          <Dialog.Title className="q-sr-only">Settings</Dialog.Title>
          {children}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
