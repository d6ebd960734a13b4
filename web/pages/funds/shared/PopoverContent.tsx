// The application's popover panel: offset from its anchor, above other layers, fading in and out.
import * as Popover from '@radix-ui/react-popover';
import { forwardRef, type ComponentPropsWithoutRef } from 'react';
import { mergeClassNames } from '../../../app/ui/mergeClassNames';

export const PopoverContent = forwardRef<HTMLDivElement, ComponentPropsWithoutRef<typeof Popover.Content>>(function PopoverContent(
  { sideOffset = 8, className, ...rest }, ref,
) {
  return (
    <Popover.Portal>
      <Popover.Content ref={ref} sideOffset={sideOffset} {...rest} className={mergeClassNames('q-popover-panel', className)} />
    </Popover.Portal>
  );
});
