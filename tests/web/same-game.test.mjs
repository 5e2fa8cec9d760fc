// The same game everywhere: simulate and autoplay under node print exactly
// what the native binary prints for the same arguments, and autoplay leaves
// the same save behind. Levels from the first to the last, small squads and
// full boards, so every location, unit and the wheel take part.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

const build = process.env.ROTORTREAD_WEB_BUILD || path.resolve('../../build-web');
const native = process.env.ROTORTREAD_NATIVE || path.resolve('../../build-asan/rotortread');

// Each run in a fresh folder, with its data directory inside, so neither sees
// the other's files. Returns what it printed and the save it left, if any.
function run(program, args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rotortread-same-'));
  try {
    const argv = args.map((a) => (a === '@DATA' ? 'data' : a));
    const options = {cwd: dir, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 24};
    const out = program === 'native'
      ? execFileSync(native, argv, options)
      : execFileSync('node', ['--no-experimental-fetch', path.join(build, 'rotortread.js'), ...argv], options);
    const save = path.join(dir, 'data', 'SaveData.dat');
    return {out, save: fs.existsSync(save) ? fs.readFileSync(save).toString('hex') : null};
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

const units = (...groups) => groups.flatMap(([name, n]) => Array(n).fill(name)).join(',');
const cases = [
  ['simulate', '--level', '1', '--squad', units(['TankLVL1', 2]), '--runs', '3', '--seed', '7'],
  ['simulate', '--level', '3', '--squad', 'TankLVL2,HelicopterLVL2', '--runs', '4', '--seed', '11'],
  ['simulate', '--level', '9', '--squad', 'TankLVL4,TankLVL3,HelicopterLVL4,HelicopterLVL3', '--runs', '3', '--seed', '4'],
  ['simulate', '--level', '14', '--squad', 'TankLVL5,HelicopterLVL5,TankLVL4,HelicopterLVL4,TankLVL3,HelicopterLVL3,TankLVL2',
   '--runs', '3', '--seed', '20261224'],
  ['simulate', '--level', '22', '--squad', units(['TankLVL6', 6], ['HelicopterLVL6', 4]), '--runs', '2', '--seed', '9001'],
  ['simulate', '--level', '30', '--squad', units(['TankLVL7', 8], ['HelicopterLVL7', 8]), '--runs', '2', '--seed', '5'],
  ['autoplay', '--data-dir', '@DATA', '--seed', '3', '--battles', '8', '--squads'],
  ['autoplay', '--data-dir', '@DATA', '--seed', '18446744073709551615', '--battles', '12', '--squads'],
];

for (const args of cases) {
  test(args.join(' '), () => {
    const want = run('native', args);
    assert.ok(want.out.length > 0);
    const got = run('wasm', args);
    assert.equal(got.out, want.out);
    assert.equal(got.save, want.save, 'the saves differ');
  });
}
