// The phone's sheets: bottom sheets and the settings drawer, drawn by the drawer library.
import type { ReactNode } from 'react';
import { Drawer } from 'vaul';
import { mergeClassNames } from './mergeClassNames';
import { closeRules, ModalHeader, stopDefault, type ModalProps } from './Modal';

export function BottomSheetModal(props: ModalProps) {
  const { open, onClickBack, title, header, subHeader, buttons, preventClose, dataTestId, className, children } = props;
  const { change, blockOutside, showClose } = closeRules(props);
  return (
    <Drawer.Root open={open} onOpenChange={change} dismissible={!preventClose}>
      <Drawer.Portal>
        <Drawer.Overlay className="q-modal-backdrop" />
        <Drawer.Content
          className={mergeClassNames('q-sheet', className)}
          data-testid={dataTestId}
          aria-describedby={undefined}
          onPointerDownOutside={blockOutside ? stopDefault : undefined}
          onInteractOutside={blockOutside ? stopDefault : undefined}
        >
          <ModalHeader
            title={title}
            header={header}
            onClickBack={onClickBack}
            Title={Drawer.Title}
            showClose={showClose}
            onClose={() => change(false)}
          />
          {subHeader != null && <div className="q-modal-subheader">{subHeader}</div>}
          <div className="q-modal-body">{children}</div>
          {buttons != null ? <div className="q-modal-buttons q-sheet-buttons">{buttons}</div> : <div className="q-sheet-spacer" />}
        </Drawer.Content>
      </Drawer.Portal>
    </Drawer.Root>
  );
}

export function PhoneSettingsDrawer({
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
  return (
    <Drawer.Root open={open} onOpenChange={onOpenChange}>
      <Drawer.Portal>
        <Drawer.Overlay className="q-modal-backdrop" />
        <Drawer.Content className={mergeClassNames('q-settings-drawer q-settings-drawer-mobile', className)} aria-describedby={undefined}>
          <Drawer.Title className="q-sr-only">Settings</Drawer.Title>
          {children}
        </Drawer.Content>
      </Drawer.Portal>
    </Drawer.Root>
  );
}
