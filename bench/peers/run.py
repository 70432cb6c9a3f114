#!/usr/bin/env python3
"""The stress scene on our runtime, on LOVE and on Godot 3, side by side under one Xvfb.

Installs what is missing from Debian packages (love, godot3, xvfb), makes the 64 x 64 sprite,
then runs the engines interleaved (ours, LOVE, Godot, ours in software, ...) RUNS times each
and prints, per engine, the median over runs of: start-up to the first presented frame, frame
time (median and 99th percentile), CPU per frame and peak memory, then the ratio ours / best
peer of each figure, paired run by run. A benchmark tool, not part of the test suite.

    bench/peers/run.py [--build DIR] [--runs N] [--seconds S] [--skip-install]
"""
import argparse
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def install(packages):
    missing = [p for p in packages
               if subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True,
                                 text=True).stdout.find("install ok installed") < 0]
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    print("installing:", " ".join(missing), flush=True)
    subprocess.run(sudo + ["apt-get", "update"], check=True)
    subprocess.run(sudo + ["apt-get", "install", "-y"] + missing, check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def write_sprite(path, size=64):
    """A round badge with a soft edge, as an RGBA PNG."""
    rows = []
    c = (size - 1) / 2
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            a = max(0.0, min(1.0, c - d))
            row += bytes([232, 93 + int(60 * y / size), 154, int(255 * a)])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", raw) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def cpu_seconds(pid):
    """User + system time of a live process so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run_one(name, cmd, env, frames_path, timeout):
    """Starts one engine; returns its figures or None if it failed."""
    started = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    first_ms, cpu_at_first = None, 0.0
    for line in proc.stdout:
        if first_ms is None and line.strip() == "first-frame":
            first_ms = (time.monotonic() - started) * 1000
            try:
                cpu_at_first = cpu_seconds(proc.pid)
            except OSError:
                pass
        if time.monotonic() - started > timeout:
            proc.kill()
            break
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = status
    if first_ms is None or not os.path.exists(frames_path):
        print(f"  {name}: no result (exit status {status})", flush=True)
        return None
    with open(frames_path) as f:
        frames = [float(x) for x in f if x.strip()]
    os.remove(frames_path)
    if len(frames) < 10:
        return None
    frames.sort()
    cpu = usage.ru_utime + usage.ru_stime - cpu_at_first
    return {
        "first": first_ms,
        "median": statistics.median(frames),
        "p99": frames[min(len(frames) - 1, int(0.99 * (len(frames) - 1) + 0.5))],
        "cpu": cpu * 1000 / len(frames),
        "peak": usage.ru_maxrss / 1024,  # MiB
        "fps": len(frames),
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HERE, "..", "..", "build"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--skip-install", action="store_true")
    args = ap.parse_args()
    if not args.skip_install:
        install(["love", "godot3", "xvfb", "xauth", "fonts-dejavu-core"])
    ours = os.path.join(os.path.abspath(args.build), "bench", "peers", "bench_stress")
    if not os.path.exists(ours):
        sys.exit(f"{ours} is missing: build first (./build.sh build)")
    work = tempfile.mkdtemp(prefix="vyr-peers-")
    sprite = os.path.join(work, "sprite.png")
    write_sprite(sprite)
    godot_dir = os.path.join(work, "godot")
    shutil.copytree(os.path.join(HERE, "godot"), godot_dir)

    display = f":{90 + os.getpid() % 100}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    frames = os.path.join(work, "frames.txt")
    base = dict(os.environ, DISPLAY=display, STRESS_SECONDS=str(args.seconds),
                STRESS_FRAMES=frames, STRESS_SPRITE=sprite, STRESS_FONT=FONT,
                SDL_RENDER_VSYNC="0", vblank_mode="0", SDL_AUDIODRIVER="dummy")
    common = ["--seconds", str(args.seconds), "--frames", frames, "--sprite", sprite]
    engines = [
        ("ours", [ours] + common, base),
        ("LOVE 11", ["love", os.path.join(HERE, "love")], base),
        ("Godot 3", ["godot3", "--path", godot_dir, "--audio-driver", "Dummy"], base),
        ("ours (software)", [ours] + common, dict(base, SDL_RENDER_DRIVER="software")),
    ]
    results = {name: [] for name, _, _ in engines}
    timeout = args.seconds + 120
    try:
        for r in range(args.runs):
            print(f"run {r + 1}/{args.runs}", flush=True)
            for name, cmd, env in engines:
                res = run_one(name, cmd, env, frames, timeout)
                results[name].append(res)
                if res:
                    print(f"  {name:16s} first {res['first']:7.0f} ms  frame {res['median']:6.2f} /"
                          f" {res['p99']:6.2f} ms  cpu {res['cpu']:6.2f} ms  peak"
                          f" {res['peak']:6.1f} MiB", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    keys = [("first", "start-up to first frame (ms)"), ("median", "frame time median (ms)"),
            ("p99", "frame time p99 (ms)"), ("cpu", "CPU per frame (ms)"),
            ("peak", "peak memory (MiB)")]
    names = [n for n, _, _ in engines]
    print()
    print("| figure (median of runs) | " + " | ".join(names) + " | ours / best peer |")
    print("|---|" + "---|" * (len(names) + 1))
    for key, label in keys:
        cells = []
        for n in names:
            vals = [x[key] for x in results[n] if x]
            cells.append(f"{statistics.median(vals):.2f}" if vals else "-")
        # Paired: in each run, ours against the better of the two peers in that run.
        ratios = []
        for i in range(args.runs):
            o = results["ours"][i]
            peers = [results[p][i] for p in ("LOVE 11", "Godot 3") if results[p][i]]
            if o and peers:
                ratios.append(o[key] / min(p[key] for p in peers))
        ratio = (f"{statistics.median(ratios):.2f} ({min(ratios):.2f}-{max(ratios):.2f})"
                 if ratios else "-")
        print(f"| {label} | " + " | ".join(cells) + f" | {ratio} |")
    soft = [s["median"] / o["median"] for o, s in zip(results["ours"], results["ours (software)"])
            if o and s]
    if soft:
        print(f"\nsoftware fallback / accelerated frame time: {statistics.median(soft):.2f}x")


if __name__ == "__main__":
    main()
