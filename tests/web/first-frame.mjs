// How soon the page shows its first frame, in headless chromium on a phone-sized
// screen: milliseconds from the page's load event (and from navigation start) to
// the first frame, for a first visit (fresh profile) and a repeat visit.
// Usage: node first-frame.mjs [RUNS]   (ROTORTREAD_WEB_BUILD: the web build folder)
import path from 'node:path';

import {launch} from './browser.mjs';
import {serve} from './server.mjs';

const page_dir = path.join(process.env.ROTORTREAD_WEB_BUILD || '../../build-web', 'page');
const runs = Number(process.argv[2] || 5);

async function visit(page, url) {
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction('window.rotortreadFirstFrameAt !== undefined', {timeout: 30000});
  return page.evaluate(() => {
    const nav = performance.getEntriesByType('navigation')[0];
    const at = {load: nav.loadEventStart, frame: window.rotortreadFirstFrameAt};
    for (const m of performance.getEntriesByType('mark')) at[m.name] = m.startTime;
    for (const r of performance.getEntriesByType('resource')) at[path(r.name)] = r.responseEnd;
    function path(u) { return new URL(u).pathname.slice(1); }
    const out = {};
    for (const [k, v] of Object.entries(at)) out[k] = Math.round(v);
    out.afterLoad = Math.round(at.frame - at.load);
    return out;
  });
}

const server = await serve(page_dir);
const rows = [];
try {
  for (let i = 0; i < runs; ++i) {
    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.setViewport({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
      const first = await visit(page, server.url);
      const again = await visit(page, server.url);
      rows.push({first, again});
      console.log(JSON.stringify({first, again}));
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.stop();
}
const median = (xs) => xs.sort((a, b) => a - b)[xs.length >> 1];
console.log(`first visit: first frame ${median(rows.map((r) => r.first.afterLoad))} ms after load ` +
            `(${median(rows.map((r) => r.first.frame))} ms after navigation), median of ${runs}`);
console.log(`repeat visit: ${median(rows.map((r) => r.again.afterLoad))} ms after load ` +
            `(${median(rows.map((r) => r.again.frame))} ms after navigation)`);
