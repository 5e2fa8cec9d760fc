#!/usr/bin/env python3
"""Markdown tables of one benchmark run, for docs/performance.md.

    build/bench/rotortread_bench --benchmark_format=json > run.json
    bench/performance_table.py run.json

With --benchmark_repetitions=N the tables show the median of the N runs of
each benchmark (on a shared machine single runs vary by tens of per cent).
"""
import json
import sys


def main(path):
    with open(path) as f:
        run = json.load(f)
    ctx = run.get("context", {})
    benchmarks = run["benchmarks"]
    if any(b.get("run_type") == "aggregate" for b in benchmarks):
        benchmarks = [b for b in benchmarks if b.get("aggregate_name") == "median"]
    rows = {b["run_name"].replace("/manual_time", "").split("/iterations:")[0] if "run_name" in b
            else b["name"].replace("/manual_time", "").split("/iterations:")[0]: b for b in benchmarks}

    def us(name):
        b = rows.get(name)
        if not b:
            return None
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
        return b["real_time"] * scale

    load = ctx.get("load_avg")
    print(f"Run of {ctx.get('date', '?')}, {ctx.get('num_cpus', '?')} CPUs at {ctx.get('mhz_per_cpu', '?')} MHz"
          + (f", load average {', '.join(f'{x:.1f}' for x in load)}" if load else "") + ".")
    print()
    print("| Benchmark | Time per step | allocs/step | bytes/step | units | agents | path requests/step | fighting |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    for name, b in rows.items():
        if not (name.startswith("BM_BattleStep") or name.startswith("BM_CrowdOnly")):
            continue
        print(f"| `{name}` | {us(name):.0f} µs | {b.get('allocs_per_step', 0):g} | {b.get('bytes_per_step', 0):g} "
              f"| {b.get('units', 0):.0f} | {b.get('agents', 0):.0f} | {b.get('requests_per_step', 0):.0f} "
              f"| {b.get('fighting_share', 0):.2f} |")
    print()
    print("| Size | Battle step | Bare crowd | Ratio | Step per unit | Step growth from 50 (units x20) |")
    print("|---|---:|---:|---:|---:|---:|")
    base = us("BM_BattleStep/units:50")
    for size, units in (("heavy", 144), ("units:50", 50), ("units:150", 150), ("units:500", 500), ("units:1000", 1000)):
        step, crowd = us(f"BM_BattleStep/{size}"), us(f"BM_CrowdOnly/{size}")
        if step is None:
            continue
        ratio = f"{step / crowd:.2f}" if crowd else "-"
        growth = f"x{step / base:.1f}" if base and size.startswith("units") else "-"
        print(f"| {size} | {step:.0f} µs | {crowd:.0f} µs | {ratio} | {step / units:.2f} µs | {growth} |"
              if crowd else f"| {size} | {step:.0f} µs | - | - | {step / units:.2f} µs | {growth} |")
    print()
    print("| Benchmark | Time | Counters |")
    print("|---|---:|---|")
    for name in ("BM_ColdStart", "BM_SaveWrite", "BM_SaveEncode", "BM_SaveDecode"):
        b = rows.get(name)
        if not b:
            continue
        t = us(name)
        shown = f"{t / 1e3:.1f} ms" if t >= 1e3 else f"{t:.1f} µs"
        counters = ", ".join(f"{k} {b[k]:.0f}" for k in ("allocs_per_start",) if k in b)
        if "bytes_per_second" in b:
            counters = f"{b['bytes_per_second'] / 1e6:.0f} MB/s"
        print(f"| `{name}` | {shown} | {counters} |")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/dev/stdin")
