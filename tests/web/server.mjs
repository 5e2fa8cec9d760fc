// The project's own page server on a free port of 127.0.0.1, for one test run.
import {spawn} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const script = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../scripts/web_serve.py');

export function serve(dir) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [script, dir, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
    let alive = true;
    const exited = new Promise((r) => child.on('exit', () => { alive = false; r(); }));
    child.on('error', reject);
    child.stdout.setEncoding('utf8');
    child.stdout.once('data', (line) => resolve({
      url: line.trim(),
      running: () => alive,
      stop: async () => { if (alive) { child.kill(); await exited; } },
    }));
  });
}
