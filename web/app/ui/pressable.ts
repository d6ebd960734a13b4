// What a non-button element needs to act as one: a role, a place in the tab order and the keys
// a button answers to. For rows and figures whose whole surface is the control.
import type { KeyboardEvent, MouseEvent } from 'react';

type Press = (e: MouseEvent<HTMLElement> | KeyboardEvent<HTMLElement>) => void;

export function pressable(onPress: Press, role: 'button' | 'option' = 'button') {
  return {
    role,
    tabIndex: 0,
    onClick: onPress,
    onKeyDown: (e: KeyboardEvent<HTMLElement>) => {
      if (e.key !== 'Enter' && e.key !== ' ') return;
      e.preventDefault();
      onPress(e);
    },
  } as const;
}
