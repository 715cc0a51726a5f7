"""Writes scene JSON the way the hand-made scene files are laid out: two-space indent, a value
kept on one line while it fits in 100 columns."""
import json

WIDTH = 100


def num(v):
    if isinstance(v, bool):
        return v
    if isinstance(v, float):
        r = round(v, 4)
        if r == int(r):
            return int(r)
        return r
    return v


def clean(v):
    if isinstance(v, dict):
        return {k: clean(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [clean(x) for x in v]
    return num(v)


def inline(v):
    return json.dumps(v, separators=(", ", ": "), ensure_ascii=False)


def fmt(v, indent, prefix_len, suffix_len):
    one = inline(v)
    if indent + prefix_len + len(one) + suffix_len <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return one
    pad = " " * (indent + 2)
    lines = []
    if isinstance(v, dict):
        items = list(v.items())
        for i, (k, x) in enumerate(items):
            key = json.dumps(k, ensure_ascii=False) + ": "
            comma = "," if i < len(items) - 1 else ""
            lines.append(pad + key + fmt(x, indent + 2, len(key), len(comma)) + comma)
        return "{\n" + "\n".join(lines) + "\n" + " " * indent + "}"
    for i, x in enumerate(v):
        comma = "," if i < len(v) - 1 else ""
        lines.append(pad + fmt(x, indent + 2, 0, len(comma)) + comma)
    return "[\n" + "\n".join(lines) + "\n" + " " * indent + "]"


def dump(scene):
    return fmt(clean(scene), 0, 0, 0) + "\n"
