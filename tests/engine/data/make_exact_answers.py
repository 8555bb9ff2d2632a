#!/usr/bin/env python3
"""Writes exact_answers.tsv: question texts as the program writes them for the
evaluator, a count of kept decimals, and the expected answer worked out with
Python's fractions, independently of the program. Run once; the table is kept
with the tests."""
import random
from fractions import Fraction
from math import floor

rng = random.Random(20261213)


def operand(low, high, decimals):
    units = rng.randint(round(low * 10**decimals), round(high * 10**decimals))
    value = Fraction(units, 10**decimals)
    sign = "-" if value < 0 else ""
    magnitude = abs(units)
    text = str(magnitude).rjust(decimals + 1, "0")
    if decimals:
        text = text[:-decimals] + "." + text[-decimals:]
        text = text.rstrip("0").rstrip(".")
    return value, sign + text


def bracketed(value, text):
    return f"({text})" if value < 0 else text


def apply(op, a, b):
    if op == "+":
        return a + b
    if op == "-":
        return a - b
    if op == "*":
        return a * b
    return a / b


def rounded_text(value, decimals):
    negative = value < 0
    magnitude = abs(value)
    if decimals >= 0:
        units = floor(magnitude * 10**decimals + Fraction(1, 2))
        digits = str(units).rjust(decimals + 1, "0")
        text = digits[:-decimals] + "." + digits[-decimals:] if decimals else digits
        if decimals:
            text = text.rstrip("0").rstrip(".")
    else:
        unit = 10 ** (-decimals)
        text = str(floor(magnitude / unit + Fraction(1, 2)) * unit)
    if text == "0":
        return text
    return ("-" if negative else "") + text


RANGES = [(1, 9, 0), (0, 100, 0), (-50, 50, 0), (0, 10, 1), (0, 100, 2), (-10, 10, 2),
          (0, 1000, 3), (0, 1, 4), (1000, 20000, 2), (0, 0.001, 5)]
OPS = ["+", "-", "*", "/"]
ADDITIVE = {"+", "-"}

rows = []
while len(rows) < 3000:
    ranges = [rng.choice(RANGES) for _ in range(3)]
    decimals = rng.choice([0, 1, 2, 2, 2, 3, 4, 6, 9, -1, -2])
    (a, at), (b, bt), (c, ct) = (operand(*r) for r in ranges)
    op1 = rng.choice(OPS)
    if rng.random() < 0.5:
        if op1 == "/" and b == 0:
            continue
        value = apply(op1, a, b)
        text = at + op1 + bracketed(b, bt)
    else:
        op2 = rng.choice(OPS)
        brackets = rng.random() < 0.6 and ((op1 in ADDITIVE) != (op2 in ADDITIVE))
        try:
            if brackets and op1 in ADDITIVE:
                value = apply(op2, apply(op1, a, b), c)
                text = "(" + at + op1 + bracketed(b, bt) + ")" + op2 + bracketed(c, ct)
            elif brackets:
                value = apply(op1, a, apply(op2, b, c))
                text = at + op1 + "(" + bracketed(b, bt) + op2 + bracketed(c, ct) + ")"
            elif op2 in ("*", "/") and op1 in ADDITIVE:
                value = apply(op1, a, apply(op2, b, c))
                text = at + op1 + bracketed(b, bt) + op2 + bracketed(c, ct)
            else:
                value = apply(op2, apply(op1, a, b), c)
                text = at + op1 + bracketed(b, bt) + op2 + bracketed(c, ct)
        except ZeroDivisionError:
            continue
    rows.append(f"{text}\t{decimals}\t{rounded_text(value, decimals)}")

with open("exact_answers.tsv", "w") as out:
    out.write("\n".join(rows) + "\n")
