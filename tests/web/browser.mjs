// Starting Debian's chromium headless for the page's tests, with WebGL2 on
// SwiftShader, no network of its own, and a fresh profile.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rotortread-chromium-'));
  const args = [
    '--headless=new', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', `--user-data-dir=${profile}`,
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
  ];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new', args,
                                          ignoreDefaultArgs: ['--user-data-dir']});
  browser.on('disconnected', () => {
    try { fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5}); } catch { /* chromium may still be writing */ }
  });
  return browser;
}
