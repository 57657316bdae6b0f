#!/usr/bin/env python3
"""Writes the example option chains of examples/: synthetic, made from stated SVI smiles.

Every price is Black's value (exact normal, premium paid at the trade, rate 5 %) of the volatility
that the expiry's raw SVI smile gives its strike, as of 2026-03-02, rounded to 0.01; the next
day's file as of 2026-03-03 with every futures price 0.5 % higher on the same smiles. No price
is a market's: the smiles below are the whole of what the files hold.

    scripts/make-example-chains.py [FOLDER]          writes the chains into FOLDER (examples/)
    scripts/make-example-chains.py --check FOLDER    fails when a chain there differs

Python 3's standard library only.
"""
import datetime
import math
import pathlib
import sys

NOW = datetime.date(2026, 3, 2)
RATE = 0.05
# The next trading day: every futures price up by MOVE, the smiles as they were (sticky in
# moneyness), the prices as of that day. What a book re-marked on the day after is valued on.
NEXT_DAY = datetime.date(2026, 3, 3)
MOVE = 0.005

# Date, futures price and raw SVI parameters (a, b, rho, m, s) of total variance
# w(k) = a + b (rho (k - m) + sqrt((k - m)^2 + s^2)), k = ln(K / F).
EXPIRIES = [
    (datetime.date(2026, 4, 10), 14210.0, (0.0040, 0.030, -0.45, 0.010, 0.080)),
    (datetime.date(2026, 6, 12), 14250.0, (0.0090, 0.045, -0.40, 0.020, 0.120)),
    (datetime.date(2026, 9, 11), 14300.0, (0.0160, 0.060, -0.35, 0.030, 0.160)),
    (datetime.date(2026, 12, 11), 14350.0, (0.0240, 0.070, -0.30, 0.040, 0.200)),
    (datetime.date(2027, 3, 12), 14400.0, (0.0320, 0.080, -0.28, 0.050, 0.230)),
]
STRIKES = range(11000, 18001, 250)


def years(date, now=NOW):
    return (date - now).days / 365.0


def svi_volatility(params, k, t):
    a, b, rho, m, s = params
    return math.sqrt((a + b * (rho * (k - m) + math.sqrt((k - m) ** 2 + s * s))) / t)


def normal_cdf(x):
    return 0.5 * math.erfc(-x / math.sqrt(2.0))


def black(f, k, t, sigma, call):
    v = sigma * math.sqrt(t)
    d1 = math.log(f / k) / v + v / 2.0
    d2 = d1 - v
    discount = math.exp(-RATE * t)
    if call:
        return discount * (f * normal_cdf(d1) - k * normal_cdf(d2))
    return discount * (k * normal_cdf(-d2) - f * normal_cdf(-d1))


def quotes(now=NOW, move=0.0):
    """(date, futures, strike, is_call, price, volatility, volume, open interest) per option, as
    of `now` with every futures price moved by the fraction `move`."""
    for date, futures, params in EXPIRIES:
        futures = round(futures * (1.0 + move), 2)
        t = years(date, now)
        for strike in STRIKES:
            k = math.log(strike / futures)
            sigma = svi_volatility(params, k, t)
            interest = round(6000 * math.exp(-k * k / 0.02) / (1 + t))
            for call in (True, False):
                price = round(black(futures, strike, t, sigma, call), 2)
                volume = round(interest * (0.12 if call == (strike >= futures) else 0.04))
                yield date, futures, strike, call, price, sigma, volume, interest


def money(x):
    return f"{x:.2f}"


def quarterly_csv(now=NOW, move=0.0):
    lines = ["Expiry,Type,Strike,Settlement,Bid,Ask,Futures,Volume,Open Interest"]
    for date, futures, strike, call, price, _, volume, interest in quotes(now, move):
        spread = max(0.5, round(price * 0.02, 2))
        bid = max(0.0, price - spread / 2)
        lines.append(",".join([date.isoformat(), "C" if call else "P", str(strike), money(price),
                               money(bid) if bid > 0 else "", money(price + spread / 2),
                               f"{futures:.2f}".rstrip("0").rstrip("."), str(volume), str(interest)]))
    return "\n".join(lines) + "\n"


def russian_csv():
    """The June and September expiries as a Russian exchange's export writes them: ';' between
    fields, ',' for decimals, no futures column (the price comes from put-call parity), the
    volatility in percent."""
    lines = ["Дата исполнения;Колл/Пут;Страйк;Расчётная цена;Волатильность;Объём;Открытый интерес"]
    for date, _, strike, call, price, sigma, volume, interest in quotes():
        if date.month not in (6, 9) or date.year != 2026:
            continue
        lines.append(";".join([date.strftime("%d.%m.%Y"), "Колл" if call else "Пут", str(strike),
                               money(price).replace(".", ","),
                               f"{sigma * 100:.2f}".replace(".", ","), str(volume),
                               str(interest)]))
    return "\n".join(lines) + "\n"


FILES = {"chain-quarterly.csv": quarterly_csv, "chain-ru.csv": russian_csv,
         "chain-quarterly-next-day.csv": lambda: quarterly_csv(NEXT_DAY, MOVE)}


def main(arguments):
    check = arguments[:1] == ["--check"]
    rest = arguments[1:] if check else arguments
    folder = pathlib.Path(rest[0] if rest else pathlib.Path(__file__).parent.parent / "examples")
    stale = []
    for name, make in FILES.items():
        text = make().encode("utf-8")
        path = folder / name
        if check:
            if not path.exists() or path.read_bytes() != text:
                stale.append(str(path))
        else:
            path.write_bytes(text)
    if stale:
        print("make-example-chains: not what the script makes: " + ", ".join(stale) +
              " (run scripts/make-example-chains.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
