import { hostBridge } from './hostBridge';

/** The host's answer to an update check. */
export interface UpdateRecord {
  rid: number;
  currentVersion: string;
  version: string;
  date: string | null;
  body: string | null;
  rawJson: Record<string, unknown>;
}

export const INSTALL_BEFORE_DOWNLOAD = 'Update.install called before Update.download';

/** An offered update; the host holds it and the downloaded installer under these ids. */
export class DesktopUpdate {
  readonly rid: number;
  readonly version: string;
  private bytesRid: number | undefined;

  constructor(record: UpdateRecord) {
    this.rid = record.rid;
    this.version = record.version;
  }

  /** Downloads and verifies the installer; progress messages go to `onEvent`. */
  async download(onEvent: (message: unknown) => void = () => {}): Promise<void> {
    const bridge = hostBridge();
    this.bytesRid = await bridge.invoke<number>('plugin:updater|download', { onEvent: bridge.channel(onEvent), rid: this.rid });
  }

  /** Starts the installer; the host process then ends, so this normally never completes. */
  async install(): Promise<void> {
    if (this.bytesRid === undefined) throw new Error(INSTALL_BEFORE_DOWNLOAD);
    await hostBridge().invoke('plugin:updater|install', { updateRid: this.rid, bytesRid: this.bytesRid });
  }
}

/** Asks the host for a newer release. */
export async function checkForUpdate(): Promise<DesktopUpdate | null> {
  const record = await hostBridge().invoke<UpdateRecord | null>('plugin:updater|check');
  return record ? new DesktopUpdate(record) : null;
}
