import { create } from 'zustand';

export interface QueuedAnnouncement {
  id: string | number;
  [field: string]: unknown;
}

interface AnnouncementQueue {
  announcements: QueuedAnnouncement[];
  enqueue: (announcement: QueuedAnnouncement) => void;
  dismiss: (id: QueuedAnnouncement['id']) => void;
}

/** Announcements pushed to the account, oldest first; one copy per id. */
export const useAnnouncementQueue = create<AnnouncementQueue>((set) => ({
  announcements: [],
  enqueue: (announcement) =>
    set((s) => (s.announcements.some((a) => a.id === announcement.id) ? s : { announcements: [...s.announcements, announcement] })),
  dismiss: (id) => set((s) => ({ announcements: s.announcements.filter((a) => a.id !== id) })),
}));
