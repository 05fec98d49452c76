#!/usr/bin/env python3
"""Independent evaluation of the solver's numeric formulas, for the expected
values in the numerics tests. Written from the written-down formulas in the
same order of operations; Python floats are IEEE doubles and math.* calls the
same C library, so the printed values are the exact doubles the C++ code must
produce. Run it and paste the printed tables into the tests."""
import math

PI = 3.14159265358979  # pi as stored for eigenvalues and direction factors
A = [0.070523075759410858, 0.042282011359930038, 0.0092705274000763893,
     0.00015201429778244346, 0.00027656721067614853, 4.3063799239462242e-05]


def erfc16(x):
    if x < -3:
        return 2.0
    if x > 3:
        return 0.0
    t = abs(x)
    t2 = t * t
    t3 = t2 * t
    t4 = t3 * t
    t5 = t4 * t
    t6 = t5 * t
    p = 1.0 + A[0] * t + A[1] * t2 + A[2] * t3 + A[3] * t4 + A[4] * t5 + A[5] * t6
    p16 = p
    for _ in range(15):
        p16 = p16 * p
    v = 1.0 / p16
    return 2.0 - v if x < 0 else v


def erf16(x):
    return 1.0 - erfc16(x)


def f(mu, bi):
    return mu * math.sin(mu) - bi * math.cos(mu)


def rootz(start, bi):
    b = start
    while True:
        b = b + 0.01
        c = b + 0.01
        if not f(b, bi) * f(c, bi) >= 0:
            break
    fb = f(b, bi)
    for _ in range(6):
        m = (b + c) / 2.0
        fm = f(m, bi)
        if fb * fm > 0:
            b, fb = m, fm
        else:
            c = m
    return (b + c) / 2.0


def xfactor(x, tau, x0, x1, x2, u, Dx):
    if x1 == x2:
        d = x - x0 - u * tau
        a = d * d / (4.0 * Dx * tau)
        return math.exp(-a) / math.sqrt(4.0 * PI * Dx * tau) if abs(a) <= 150 else 0.0
    s = math.sqrt(4.0 * Dx * tau)
    return 0.5 * (erf16((x - x1 - u * tau) / s) - erf16((x - x2 - u * tau) / s))


def yinf(y, tau, y0, y1, y2, Dy):
    if y1 == y2:
        a = (y - y0) * (y - y0) / (4.0 * Dy * tau)
        if abs(a) > 100:
            a = 170.0
        return math.exp(-a) / math.sqrt(4.0 * PI * Dy * tau)
    s = math.sqrt(4.0 * Dy * tau)
    return 0.5 * (erf16((y - y1) / s) - erf16((y - y2) / s))


def zinf(z, tau, z0, z1, z2, Dz, h):
    if z1 == z2:
        D4 = 4.0 * Dz * tau
        a1 = (z - z0) * (z - z0) / D4
        T1 = math.exp(-a1) / math.sqrt(PI * D4) if a1 < 100 else 0.0
        a2 = (z0 + z) * (z0 + z) / D4
        T2 = math.exp(-a2) / math.sqrt(PI * D4) if a2 <= 100 else 0.0
        e = h * (z0 + z) + Dz * (h * h) * tau
        g = math.sqrt(Dz * tau) * h + (z0 + z) / math.sqrt(D4)
        T3 = -(1.0 - erf16(g)) * math.exp(e) * h if e < 100 else 0.0
        return T2 + T1 + T3
    s = math.sqrt(4.0 * Dz * tau)
    P2 = (z2 + z) / s
    P1 = (z + z1) / s
    M1 = (z - z1) / s
    M2 = (z - z2) / s
    Aa = 0.5 * (erf16(M1) + erf16(P2) - erf16(P1) - erf16(M2))
    e2 = Dz * (h * h) * tau + (z2 + z) * h
    T2 = -(1.0 - erf16(0.5 * s * h + P2)) * math.exp(e2) if e2 < 100 else 0.0
    e1 = h * (z + z1) + Dz * (h * h) * tau
    T1 = (1.0 - erf16(0.5 * s * h + P1)) * math.exp(e1) if e1 < 100 else 0.0
    return T2 + Aa + T1 - (erf16(P2) - erf16(P1))


def euler(terms_fn, nmax):
    w = [terms_fn(1)]
    S = 0.5 * w[0]
    c = 0
    for n in range(2, nmax + 1):
        v = terms_fn(n)
        for i in range(len(w)):
            old = w[i]
            w[i] = v
            v = 0.5 * (old + v)
        if abs(v) < abs(w[-1]) and len(w) < 15:
            w.append(v)
            d = 0.5 * v
        else:
            d = v
        S = S + d
        c = c + 1 if abs(d) <= 1.0e-6 * abs(S) else 0
        if c == 5:
            return S, True
    return S, False


def eigen_y(W, nmax, y0, y1, y2):
    by = [(1.0 / W) * k * PI for k in range(1, nmax + 1)]
    cy = [2.0 / W] * nmax
    if y1 == y2:
        ys = [math.cos(y0 * b) for b in by]
    else:
        ys = [(math.sin(y2 * b) - math.sin(y1 * b)) * W / (k * PI) for k, b in zip(range(1, nmax + 1), by)]
    return by, cy, ys


def eigen_z(case, H, h, Bi, nmax, z0, z1, z2):
    if case == 1:
        roots = []
        for k in range(nmax):
            roots.append(rootz(0.0 if k == 0 else roots[-1] + 0.01, Bi))
        bz = [(1.0 / H) * r for r in roots]
        cz = [2.0 / ((h * h / (b * b) + 1.0) * H + h / (b * b)) for b in bz]
    else:
        bz = [(1.0 / H) * k * PI for k in range(1, nmax + 1)]
        cz = [2.0 / H] * nmax
    if z1 == z2:
        zs = [math.cos(b * z0) + (h / b) * math.sin(b * z0) for b in bz]
    else:
        zs = [((math.sin(b * z2) - math.sin(b * z1)) - (math.cos(b * z2) - math.cos(b * z1)) * h / b) / b for b in bz]
    return bz, cz, zs


def seriesy(y, t, y0, y1, y2, W, Dy, by, cy, ys, nmax):
    a = Dy * t / (W * W)
    if a > 1.4e-6:
        def term(n):
            b = Dy * (by[n - 1] * by[n - 1]) * t
            return math.exp(-b) * math.cos(by[n - 1] * y) * cy[n - 1] * ys[n - 1] if b <= 100 else 0.0
    elif y1 == y2:
        def g(d):
            return d * d / (4.0 * Dy * t)

        def term(n):
            return (math.exp(-g(y - y0 - 2 * n * W)) + math.exp(-g(y - y0 - 2 * (n - 1) * W))
                    + math.exp(-g(y + y0 - 2 * (n + 1) * W)) + math.exp(-g(y + y0 - 2 * n * W))) / math.sqrt(4.0 * PI * Dy * t)
    else:
        s = math.sqrt(4.0 * Dy * t)

        def E(d):
            return erf16(d / s)

        def term(n):
            return 0.5 * (E(y - y1 - 2 * n * W) - E(y - y2 - 2 * n * W) + E(y - y1 - 2 * (n - 1) * W)
                          - E(y - y2 - 2 * (n - 1) * W) - E(y + y1 - 2 * (n + 1) * W) + E(y + y2 - 2 * (n + 1) * W)
                          - E(y + y1 - 2 * n * W) + E(y + y2 - 2 * n * W))
    return euler(term, nmax)


def seriesz(z, t, Dz, h, bz, cz, zs, nmax):
    def term(k):
        b = bz[k - 1] * bz[k - 1] * Dz * t
        if b > 100:
            return 0.0
        return math.exp(-b) * (math.cos(bz[k - 1] * z) + (1.0 / bz[k - 1]) * h * math.sin(bz[k - 1] * z)) * cz[k - 1] * zs[k - 1]
    return euler(term, nmax)


def r17(v):
    return repr(float(v))


if __name__ == "__main__":
    print("// xFactor: x, tau, x0, x1, x2, u, Dx")
    for row in [(12.0, 3.0, 0.0, 0.0, 0.0, 2.5, 1.7), (5.0, 0.5, 1.0, 1.0, 1.0, 0.3, 0.2),
                (40.0, 10.0, 0.0, 0.0, 10.0, 1.5, 3.0), (-2.0, 1.0, 0.0, 0.0, 10.0, 1.5, 3.0)]:
        print(row, r17(xfactor(*row)))
    print("// yinf: y, tau, y0, y1, y2, Dy")
    for row in [(3.0, 2.0, 1.0, 1.0, 1.0, 0.4), (30.0, 2.0, 1.0, 1.0, 1.0, 0.4),
                (7.0, 5.0, 0.0, -5.0, 5.0, 0.8)]:
        print(row, r17(yinf(*row)))
    print("// zinf: z, tau, z0, z1, z2, Dz, h")
    for row in [(1.5, 4.0, 0.5, 0.5, 0.5, 0.05, 0.3), (0.0, 4.0, 0.0, 0.0, 0.0, 0.05, 2.0),
                (2.0, 3.0, 0.0, 0.0, 1.0, 0.1, 0.7), (0.5, 3.0, 0.0, 0.0, 1.0, 0.1, 0.0)]:
        print(row, r17(zinf(*row)))
    print("// seriesy: W=50, Dy=0.5, nmax=200")
    for (y0, y1, y2) in [(10.0, 10.0, 10.0), (0.0, 5.0, 15.0)]:
        by, cy, ys = eigen_y(50.0, 200, y0, y1, y2)
        for (y, t) in [(12.0, 30.0), (10.02, 0.001), (5.01, 0.001)]:
            print((y, t, y0, y1, y2), [r17(v) if isinstance(v, float) else v for v in seriesy(y, t, y0, y1, y2, 50.0, 0.5, by, cy, ys, 200)])
    print("// seriesz: case 1, H=8, h=0.25, Dz=0.02, nmax=300")
    for (z0, z1, z2) in [(2.0, 2.0, 2.0), (0.0, 1.0, 3.0)]:
        bz, cz, zs = eigen_z(1, 8.0, 0.25, 8.0 * 0.25, 300, z0, z1, z2)
        print("bz1..3", [r17(v) for v in bz[:3]], "cz1", r17(cz[0]), "zs1", r17(zs[0]))
        for (z, t) in [(1.0, 50.0), (2.5, 400.0)]:
            print((z, t, z0, z1, z2), [r17(v) if isinstance(v, float) else v for v in seriesz(z, t, 0.02, 0.25, bz, cz, zs, 300)])
