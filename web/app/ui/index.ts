export { mergeClassNames } from './mergeClassNames';
export { mergeRefs } from './mergeRefs';
export { buildShareUrl } from './buildShareUrl';
export { Icon, lookupIcon } from './Icon';
export { BUILT_IN_ICONS } from './icons';
export { ResponsiveProvider, useResponsive, isMobileViewport, isTabletViewport, MOBILE_QUERY, TABLET_QUERY } from './responsive';
export { Tooltip, TooltipProvider, InfoTooltip } from './Tooltip';
export { Button, ButtonV3, TextButton } from './Button';
export type { ButtonProps, ButtonV3Props, ButtonVariant, ButtonV3Variant, TextButtonProps } from './Button';
export { Badge, InlineBanner } from './Badge';
export { Input } from './Input';
export { Checkbox } from './Checkbox';
export type { CheckboxProps } from './Checkbox';
export { Select } from './Select';
export { Tabs } from './Tabs';
export type { TabsProps, TabItem } from './Tabs';
export type { SelectProps } from './Select';
export { MatrixLoader, StatusBadge, SideLabel } from './MatrixLoader';
export { FullScreenLoader, pickLoaderAnimation } from './FullScreenLoader';
export { SkeletonRectangle, SmallArrow } from './SkeletonRectangle';
export { StatTitle, StatValue, StatItem } from './Stat';
export { StatBox, CornerFrame, MobileMenuOverlay, SocialLinks } from './Frames';
export { NotificationCard, NotificationHeader, NotificationRow, NotificationSection, NotificationLevelIcon } from './Notification';
export { ToastCard } from './ToastCard';
export type { ToastLevel, ToastCardProps } from './ToastCard';
export { toast, TOAST_IDS, TOAST_DEFAULT_DURATION_MS, SERVER_ERROR_TOAST_DURATION_MS, serverErrorToastId } from './toast';
export type { ToastId, ToastOptions, LevelToastOptions } from './toast';
export { Toaster, MAX_VISIBLE_TOASTS } from './Toaster';
export type { NotificationPlacement } from './Toaster';
export { Modal, ResponsiveModal, SettingsDrawerShell, MODAL_DISABLED_ROUTE } from './Modal';
export type { ModalProps } from './Modal';
export {
  DropdownMenu, DropdownMenuGroup, DropdownMenuSeparator, DropdownMenuItem, DropdownMenuContent, DropdownMenuTrigger,
  DropdownMenuSubTrigger, CollapsibleRoot, CollapsibleTrigger, CollapsibleContent,
} from './DropdownMenu';
export { VirtualTable } from './VirtualTable';
export type { VirtualTableProps, VirtualRowExtras, InfiniteScrollSource } from './VirtualTable';
export { ResponsiveList } from './ResponsiveList';
export type { ResponsiveListItem } from './ResponsiveList';
export { toastApiError } from './toastApiError';
export { useAnnouncementQueue } from './announcementQueue';
export type { QueuedAnnouncement } from './announcementQueue';
export { AccountNotificationToast } from './AccountNotificationToast';
export type { AccountNotification } from './AccountNotificationToast';
export {
  useAccountExists, useIsGeoRestricted, useIsMainAccountSelected, useIsSubAccountSelected, useCanTrade, useIsKnownSymbol,
  useDefaultSymbol, useMarketSymbolKey, useL1Metadata, useReferralPoints, useDisconnect, toRouteSymbol,
} from './hooks';
