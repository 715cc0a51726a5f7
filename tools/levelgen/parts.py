"""Building blocks of scene objects."""


def obj(name, behaviours=(), children=(), tag=None, layer=None, active=None, position=None,
        rotation=None, scale=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale)
    if behaviours:
        o["behaviours"] = list(behaviours)
    if children:
        o["children"] = list(children)
    return o


def beh(type_, enabled=None, **fields):
    b = {"type": type_}
    if enabled is not None:
        b["enabled"] = enabled
    if fields:
        b["fields"] = fields
    return b


# ---- UI ----------------------------------------------------------------------------------------

def rect(anchor="Center", x=0, y=0, w=100, h=100):
    f = {"anchor": anchor}
    if x:
        f["x"] = x
    if y:
        f["y"] = y
    f["width"] = w
    f["height"] = h
    return beh("RectLayout", **f)


def stretch(w=0, h=0):
    return beh("RectLayout", anchor="Stretch", width=w, height=h)


def image(color, alpha=None, fill=None, enabled=None):
    f = {"color": color}
    if alpha is not None:
        f["alpha"] = alpha
    if fill is not None:
        f["fillAmount"] = fill
    return beh("Image", enabled=enabled, **f)


def text(value, size, color=(1, 1, 1), alignment=None):
    f = {"text": value, "fontSize": size, "color": list(color)}
    if alignment:
        f["alignment"] = alignment
    return beh("Text", **f)


def call(target, type_, method, arg=None):
    c = {"target": target, "type": type_, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def label(value, size, color=(1, 1, 1)):
    return obj("Label", [stretch(), text(value, size, color)])


# Colours of the house (the menu screens use the same).
PANEL = [0.14, 0.17, 0.25]
BACKDROP = [0.07, 0.09, 0.14]
BLUE = [0.18, 0.42, 0.8]
GREY = [0.3, 0.33, 0.4]
GREEN = [0.2, 0.62, 0.32]
RED = [0.8, 0.25, 0.25]
GOLD = [0.98, 0.78, 0.2]
WHITE = [1, 1, 1]
SOFT = [0.78, 0.82, 0.9]
HUD_BACK = [0.05, 0.06, 0.09]


def ui_button(name, caption, color, layout, bindings, size=32):
    return obj(name, [layout, image(color), beh("Button", onClick=bindings)],
               [label(caption, size)])


# ---- 3D ----------------------------------------------------------------------------------------

def mesh(shape, color, **kw):
    return beh("MeshRenderer", shape=shape, color=list(color), **kw)


def box_piece(name, position, scale, color, rotation=None, solid=True, children=()):
    bs = [mesh("Box", color)]
    if solid:
        bs.append(beh("BoxCollider"))
    return obj(name, bs, children, position=position, rotation=rotation, scale=scale)


# Colliders that fit the drawn primitives, in their unit sizes: a box round the cylinder (radius
# 0.5, 2 high), and a box a little inside the sphere's outline so nothing stops short of it.
def solid_cylinder():
    return beh("BoxCollider", size=[0.9, 2, 0.9])


def solid_sphere():
    return beh("BoxCollider", size=[0.75, 0.75, 0.75])


def shape_piece(name, shape, position, scale, color, rotation=None, behaviours=()):
    return obj(name, [mesh(shape, color), *behaviours], position=position, rotation=rotation,
               scale=scale)
