#!/usr/bin/env python3
"""Runs `velmora position` of two builds on the same version-1 position files and compares
every byte they write (standard output, standard error, exit code), in every format.

The files: the position files of examples/ and of the fuzz corpus (fuzz/corpus/position_file/)
that are version 1 or no position at all, and a table of random version-1 positions made here
from a seed (valid ones and, now and then, one with a fault the reader must name). Each is run
in the three formats under a set of options (the table, the curve, its dates and prices, another
"now", another model, a volatility shift, the analysis at another date). The positions that
`velmora strategy --save-position` writes are compared too, byte for byte.

    scripts/compare-position-outputs.py OLD NEW [--count N] [--seed S] [--jobs J]

OLD and NEW are the two `velmora` programs (say a build of main and one of a branch). Exits 1
and names every run whose outputs differ, 0 when none does; prints how many runs it compared.
Python 3's standard library only.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import random
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
FORMATS = ("table", "csv", "json")


def quarterly_after(year, month, day):
    """The five quarterly expiries (the 12th of March, June, September, December) after a day."""
    out = []
    y, m = year, 3
    while (y, m, 12) <= (year, month, day):
        m += 3
        if m > 12:
            y, m = y + 1, 3
    while len(out) < 5:
        out.append(f"{y:04d}-{m:02d}-12")
        m += 3
        if m > 12:
            y, m = y + 1, 3
    return out


def random_position(rng, index):
    """A version-1 position: mostly valid, a fault now and then."""
    year, month, day = rng.randint(2001, 2035), rng.randint(1, 12), rng.randint(1, 28)
    hour, minute = rng.choice([(0, 0), (10, 0), (rng.randint(0, 23), rng.randint(0, 59))])
    expiries = quarterly_after(year, month, day)
    price = rng.choice([14300.0, 95.5, 3.25, 1234.0, rng.uniform(50, 50000)])
    doc = {
        "format": "velmora-position",
        "version": 1,
        "now": f"{year:04d}-{month:02d}-{day:02d}T{hour:02d}:{minute:02d}:00",
        "rate": rng.choice([0.07, 0.0, -0.01, rng.uniform(-0.02, 0.2)]),
        "futuresPrice": round(price, 2),
        "volatility": rng.choice([0.3, 0.0, rng.uniform(0.05, 1.2)]),
    }
    if rng.random() < 0.5:
        doc["multiplier"] = rng.choice([1, 10, 0.5, 50])
    if rng.random() < 0.6:
        doc["model"] = rng.choice(["black", "black", "whaley", "binomial"])
    if rng.random() < 0.5:
        doc["curveRule"] = rng.choice(["ratio", "spread"])
    quotes = []
    for date in rng.sample(expiries, rng.randint(0, 5)):
        quote = {"date": date}
        if rng.random() < 0.8:
            quote["futuresPrice"] = round(price * rng.uniform(0.9, 1.1), 2)
        if rng.random() < 0.7:
            quote["volatility"] = round(rng.uniform(0.1, 0.6), 4)
        quotes.append(quote)
    if rng.random() < 0.2:
        # A quarterly expiry that is not among the five: read and not used.
        quotes.append({"date": f"{year + 3:04d}-12-12", "futuresPrice": 1.0})
    if quotes or rng.random() < 0.3:
        doc["expiries"] = quotes
    legs = []
    for _ in range(rng.randint(1, 8)):
        kind = rng.choice(["call", "put", "call", "put", "future"])
        leg = {"kind": kind, "expiry": rng.choice(expiries[: rng.randint(1, 5)])}
        if kind != "future":
            step = max(round(price / 50, 2), 0.01)
            leg["strike"] = round(price + step * rng.randint(-10, 10), 2) or step
        leg["quantity"] = rng.choice([1, -1, 2, -3, 10, -1])
        if rng.random() < 0.7:
            leg["entry"] = round(rng.uniform(0.0, price * 0.1), 2) if kind != "future" else round(
                price * rng.uniform(0.95, 1.05), 2)
        if kind != "future" and rng.random() < 0.3:
            leg["volatility"] = round(rng.uniform(0.1, 0.7), 3)
        legs.append(leg)
    doc["legs"] = legs
    fault = rng.random()
    if fault < 0.04:
        doc["legs"][0]["expiry"] = f"{year:04d}-{month:02d}-{day:02d}"  # not a quarterly expiry
    elif fault < 0.06:
        doc["legs"][0]["quantity"] = 0
    elif fault < 0.08:
        doc["style"] = "margined"  # a field of version 2 only
    elif fault < 0.10:
        doc["legs"][-1]["expiry"] = quarterly_after(year + 2, month, day)[0]  # beyond the five
    later = quarterly_after(year, month, day)[1]
    return json.dumps(doc, indent=rng.choice([None, 2])), later


def option_sets(later):
    return [
        [],
        ["--table"],
        ["--points", "--from", "0", "--to", "30000", "--count", "7"],
        ["--table", "--dates", "4", "--points"],
        ["--today", later, "--table"],
        ["--model", "whaley", "--vol-shift", "0.05"],
        ["--date", later],
    ]


def run(program, path, options, fmt, env):
    done = subprocess.run([program, "position", str(path), "--format", fmt, *options],
                          capture_output=True, env=env, timeout=120, check=False)
    return done.returncode, done.stdout, done.stderr


def compare(old, new, path, options, env):
    differences = []
    for fmt in FORMATS:
        if run(old, path, options, fmt, env) != run(new, path, options, fmt, env):
            differences.append(f"{path.name} --format {fmt} {' '.join(options)}")
    return differences, len(FORMATS)


def version_one_or_none(path):
    """Whether a corpus file is not a version-2 position (those the old build cannot read)."""
    try:
        return json.loads(path.read_bytes().decode("utf-8-sig")).get("version") != 2
    except (ValueError, AttributeError, UnicodeDecodeError):
        return True


def saved_strategies(program, folder, env):
    """The position files of `velmora strategy --save-position` for a few strategies."""
    outputs = []
    for pick in range(4):
        out = folder / f"{pathlib.Path(program).parent.name}-{pick}.json"
        subprocess.run([program, "strategy", "--price", "14300", "--rate", "0.07",
                        "--volatility", "0.3", "--step", "250", "--count", "10", "--expiry",
                        "2026-06", "--today", "2026-03-02T10:00", "--outlook", "move", "--pick",
                        str(pick), "--save-position", str(out)],
                       capture_output=True, env=env, timeout=60, check=False)
        outputs.append(out.read_bytes() if out.exists() else b"")
    return outputs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=27)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    with tempfile.TemporaryDirectory(prefix="velmora-compare-") as temp:
        folder = pathlib.Path(temp)
        env = dict(os.environ, HOME=temp, XDG_CONFIG_HOME=temp, XDG_STATE_HOME=temp,
                   XDG_RUNTIME_DIR=temp, LC_ALL="C.UTF-8")
        jobs = []
        for path in sorted((ROOT / "examples").glob("*.json")):
            if version_one_or_none(path):
                jobs.append([(path, options) for options in option_sets("2099-01-01")])
        for path in sorted((ROOT / "fuzz" / "corpus" / "position_file").iterdir()):
            if version_one_or_none(path):
                jobs.append([(path, options) for options in ([], ["--table", "--points"])])
        for i in range(args.count):
            text, later = random_position(rng, i)
            path = folder / f"random-{i:05d}.json"
            path.write_text(text, encoding="utf-8")
            jobs.append([(path, options) for options in option_sets(later)])
        differences = []
        runs = 0
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futures = [pool.submit(compare, args.old, args.new, path, options, env)
                       for group in jobs for path, options in group]
            for future in futures:
                found, count = future.result()
                differences += found
                runs += count
        saved = saved_strategies(args.old, folder, env) == saved_strategies(args.new, folder, env)
        if not saved:
            differences.append("velmora strategy --save-position")
        print(f"{runs} runs of velmora position compared ({args.count} random positions, "
              f"seed {args.seed}), and 4 files of velmora strategy --save-position")
        for line in differences:
            print(f"differ: {line}")
        return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
