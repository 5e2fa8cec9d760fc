// The same game everywhere: simulate and autoplay under node print exactly
// what the native binary prints for the same arguments.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

const build = process.env.ROTORTREAD_WEB_BUILD || path.resolve('../../build-web');
const native = process.env.ROTORTREAD_NATIVE || path.resolve('../../build-asan/rotortread');

// Each run in a fresh folder, with its data directory inside, so neither sees the other's files.
function run(program, args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rotortread-same-'));
  try {
    const argv = args.map((a) => (a === '@DATA' ? 'data' : a));
    return program === 'native'
      ? execFileSync(native, argv, {cwd: dir, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']})
      : execFileSync('node', ['--no-experimental-fetch', path.join(build, 'rotortread.js'), ...argv],
                     {cwd: dir, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

const cases = [
  ['simulate', '--level', '3', '--squad', 'TankLVL2,HelicopterLVL2', '--runs', '4', '--seed', '11'],
  ['simulate', '--level', '9', '--squad', 'TankLVL4,TankLVL3,HelicopterLVL4,HelicopterLVL3', '--runs', '3', '--seed', '4'],
  ['autoplay', '--data-dir', '@DATA', '--seed', '3', '--battles', '6', '--squads'],
];

for (const args of cases) {
  test(args.join(' '), () => {
    const want = run('native', args);
    assert.ok(want.length > 0);
    assert.equal(run('wasm', args), want);
  });
}
