#!/usr/bin/env python3
"""Writes every game sprite as SVG into assets/sprites/.

Run: python3 tools/sprites/gen_sprites.py [output folder]
The SVGs are committed; the build only reads them.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import city  # noqa: E402
import farm  # noqa: E402
import feedback  # noqa: E402
import fruits  # noqa: E402
import menu  # noqa: E402
import plants  # noqa: E402
import store  # noqa: E402
import stores234  # noqa: E402
import tutorial  # noqa: E402
import ui  # noqa: E402


def sprites():
    """Yields (file name without .svg, Svg)."""
    yield "store_bg", store.store_bg()
    yield "counter", store.counter()
    yield "cup_stack", store.cup_stack()
    yield "cup_empty", store.cup_empty()
    for kind in ("lemon", "blueberry", "orange"):
        yield f"cup_{kind}", store.cup_filled(kind)
        yield f"blender_juice_{kind}", store.blender_juice(kind)
        yield f"pour_{kind}", store.pour(kind)
    yield "blender", store.blender()
    for i in range(len(store.CUSTOMERS)):
        yield f"customer_{i + 1}", store.customer(i)
    yield "bubble", store.bubble()
    yield "thinking", store.thinking()
    yield "cash", store.cash()
    yield "cash_glow", store.cash_glow()
    yield "register", store.register()
    yield "end_sign", store.end_sign()
    for kind in fruits.FRUITS:
        yield f"fruit_{kind}", fruits.icon(kind)
    for name, make in ui.ALL.items():
        yield name, make()
    for i in range(1, 5):
        yield f"farm_bg_{i}", farm.farm_bg(i)
    for kind in fruits.FRUITS:
        for n in range(8):
            yield f"plant_{kind}_{n}", plants.plant(kind, n)
    for name, make in farm.ITEMS.items():
        yield name, make()
    yield from city.sprites()
    yield from stores234.sprites()
    for name, make in menu.ITEMS.items():
        yield name, make()
    yield from tutorial.sprites()
    for name, make in feedback.ITEMS.items():
        yield name, make()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets",
                                                               "sprites")
    os.makedirs(out, exist_ok=True)
    count = 0
    for name, svg in sprites():
        svg.save(out, name)
        count += 1
    print(f"wrote {count} sprites to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
