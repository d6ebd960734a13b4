export interface VersionInfo {
  commitHash: string;
  buildDate: string;
}

/** The build's own record; a failed fetch never stops start-up. */
export async function fetchVersionInfo(): Promise<VersionInfo> {
  try {
    const response = await fetch('/version.json', { cache: 'no-store' });
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    const body = (await response.json()) as Partial<VersionInfo>;
    if (typeof body.commitHash !== 'string') throw new Error('version record without commitHash');
    return { commitHash: body.commitHash, buildDate: String(body.buildDate ?? '') };
  } catch (error) {
    console.log('Failed to fetch version', error);
    return { commitHash: 'unknown', buildDate: new Date().toISOString() };
  }
}
