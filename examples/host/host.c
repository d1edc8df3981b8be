/* The parcel register's typical job, as a drawing host does it, on the
   example commune (examples/commune/): the host links liblandreg and
   liblandtool and calls their exports by name (docs/host.md walks through it).

     host <commune folder> <output folder>

   1. the decimal separator check; 2. the register created and every label of
   labels.txt pushed; 3. each label's four texts linked and compared; 4. the
   sheet areas of sheets.txt; 5. the parcel editor, answered through the
   automation interface: two records corrected, closed with "write the
   changes into the drawing"; 6. the write-back walk; 7. the annexes, saved
   into the output folder; 8. the register released; 9. landtool's segment
   index: the one segment nearest to a point. Prints each step and each check, and "N passed, M failed" at the
   end; the exit status is 0 when every check held. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "landreg.h"
#include "landtool.h"

static int passed, failed;

static void check(int ok, const char *what) {
  printf("  %s %s\n", ok ? "ok  " : "FAIL", what);
  if (ok) ++passed;
  else ++failed;
}

/* Field i (1-based) of a record line (every field followed by a TAB), copied
   into out; empty when the line has fewer fields. */
static const char *field(const char *line, int i, char *out, size_t size) {
  const char *p = line, *end;
  size_t n;
  while (--i > 0 && p) {
    p = strchr(p, '\t');
    if (p) ++p;
  }
  out[0] = '\0';
  if (!p) return out;
  end = strchr(p, '\t');
  n = end ? (size_t)(end - p) : strlen(p);
  if (n >= size) n = size - 1;
  memcpy(out, p, n);
  out[n] = '\0';
  return out;
}

/* Reads a text file's lines (CR LF or LF), calling each for every line that
   is not empty. Returns the number of lines, -1 when the file is missing. */
static int eachLine(const char *folder, const char *name, void (*each)(const char *line, void *user), void *user) {
  char path[1024], line[4096];
  int n = 0;
  FILE *f;
  snprintf(path, sizeof path, "%s/%s", folder, name);
  f = fopen(path, "rb");
  if (!f) return -1;
  while (fgets(line, sizeof line, f)) {
    size_t len = strlen(line);
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r')) line[--len] = '\0';
    if (len == 0) continue;
    each(line, user);
    ++n;
  }
  fclose(f);
  return n;
}

/* ---- texts: the libraries hold TCVN3 bytes; the table of docs/text-bytes.md */

/* TCVN3 bytes 0x80..0xFF: their code points (0: no letter). */
static const unsigned short kTcvn3High[128] = {
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0102, 0x00C2, 0x00CA, 0x00D4, 0x01A0, 0x01AF, 0x0110,
    0x0103, 0x00E2, 0x00EA, 0x00F4, 0x01A1, 0x01B0, 0x0111, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x00E0, 0x1EA3, 0x00E3,
    0x00E1, 0x1EA1, 0x0000, 0x1EB1, 0x1EB3, 0x1EB5, 0x1EAF, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x1EB7, 0x1EA7,
    0x1EA9, 0x1EAB, 0x1EA5, 0x1EAD, 0x00E8, 0x0000, 0x1EBB, 0x1EBD,
    0x00E9, 0x1EB9, 0x1EC1, 0x1EC3, 0x1EC5, 0x1EBF, 0x1EC7, 0x00EC,
    0x1EC9, 0x0000, 0x0000, 0x0000, 0x0129, 0x00ED, 0x1ECB, 0x00F2,
    0x0000, 0x1ECF, 0x00F5, 0x00F3, 0x1ECD, 0x1ED3, 0x1ED5, 0x1ED7,
    0x1ED1, 0x1ED9, 0x1EDD, 0x1EDF, 0x1EE1, 0x1EDB, 0x1EE3, 0x00F9,
    0x0000, 0x1EE7, 0x0169, 0x00FA, 0x1EE5, 0x1EEB, 0x1EED, 0x1EEF,
    0x1EE9, 0x1EF1, 0x1EF3, 0x1EF7, 0x1EF9, 0x00FD, 0x1EF5, 0x0000,
};

/* A UTF-8 text as TCVN3 bytes, into out (at most size - 1 bytes and a NUL);
   a character TCVN3 lacks (a capital with a tone mark, say) becomes "?".
   Returns out. */
static const char *tcvn3FromUtf8(const char *utf8, char *out, size_t size) {
  const unsigned char *p = (const unsigned char *)utf8;
  size_t n = 0;
  while (*p && n + 1 < size) {
    unsigned long cp = *p++;
    int b, more = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
    char c = '?';
    if (more) cp &= 0x3F >> more;
    while (more-- > 0 && (*p & 0xC0) == 0x80) cp = cp << 6 | (*p++ & 0x3F);
    if (cp < 0x80) c = (char)cp;
    for (b = 0; b < 128 && c == '?'; ++b)
      if (kTcvn3High[b] == cp) c = (char)(0x80 + b);
    out[n++] = c;
  }
  out[n] = '\0';
  return out;
}

/* TCVN3 bytes as UTF-8, for a terminal (a byte that is no letter becomes
   "?"). Returns out. */
static const char *utf8FromTcvn3(const char *tcvn3, char *out, size_t size) {
  const unsigned char *p = (const unsigned char *)tcvn3;
  size_t n = 0;
  for (; *p; ++p) {
    unsigned cp = *p < 0x80 ? *p : kTcvn3High[*p - 0x80] ? kTcvn3High[*p - 0x80] : '?';
    int len = cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
    if (n + (size_t)len >= size) break;
    if (len == 1) out[n++] = (char)cp;
    else if (len == 2) {
      out[n++] = (char)(0xC0 | cp >> 6);
      out[n++] = (char)(0x80 | (cp & 0x3F));
    } else {
      out[n++] = (char)(0xE0 | cp >> 12);
      out[n++] = (char)(0x80 | (cp >> 6 & 0x3F));
      out[n++] = (char)(0x80 | (cp & 0x3F));
    }
  }
  out[n] = '\0';
  return out;
}

/* ---- what the user does in the libraries' dialogs */

enum Step { EDITING, ANNEXES };
struct User {
  enum Step step;
  const char *output;  /* the folder the annexes go to */
  int messages;
};

/* The automation handler: called by the library, on the host's thread, each
   time it needs the user; it acts through LandUi_Get/Set/Do and returns. */
static int LANDCALL onUser(void *user, int kind, const char *subject, const char *text, int buttons) {
  struct User *u = (struct User *)user;
  char path[1024], bytes[256];
  (void)buttons;
  switch (kind) {
  case LANDUI_FORM:
    if (strcmp(subject, "TFqlThua") == 0 && u->step == EDITING) {
      /* Parcel 5 of sheet 2: the owner's family name; parcel 10 of sheet
         3: the area. "BCN" stores the record being edited. */
      LandUi_Set("TFqlThua.Etim.Text", "2");
      LandUi_Set("TFqlThua.Etimsoct.Text", "5");
      LandUi_Do("TFqlThua.TBTimthua", "click");
      LandUi_Set("TFqlThua.Eholot.Text", tcvn3FromUtf8("Trương Văn", bytes, sizeof bytes));
      LandUi_Do("TFqlThua.BCN", "click");
      LandUi_Set("TFqlThua.Etim.Text", "3");
      LandUi_Set("TFqlThua.Etimsoct.Text", "10");
      LandUi_Do("TFqlThua.TBTimthua", "click");
      LandUi_Set("TFqlThua.Edt.Text", "512.5");
      LandUi_Do("TFqlThua.BCN", "click");
      /* Closes the editor with action code 14. */
      LandUi_Do("TFqlThua.Capnhatmoi", "click");
    } else if (strcmp(subject, "TFqlThua") == 0 && u->step == ANNEXES) {
      /* The menu item of the annex run; its choice dialog comes next. */
      LandUi_Do("TFqlThua.Lapbang", "click");
    } else if (strcmp(subject, "TFbgbieu") == 0) {
      /* The names in the annexes' titles (filled from QlThua_CreateForm). */
      LandUi_Set("TFbgbieu.Epx.Text", tcvn3FromUtf8("Xã Hòa Bình", bytes, sizeof bytes));
      LandUi_Set("TFbgbieu.Eqh.Text", tcvn3FromUtf8("Huyện Đông Sơn", bytes, sizeof bytes));
      LandUi_Set("TFbgbieu.Ett.Text", tcvn3FromUtf8("Tỉnh Lâm Giang", bytes, sizeof bytes));
      LandUi_Set("TFbgbieu.Rb13a2.Checked", "1"); /* annex 13a of every sheet */
      LandUi_Do("TFbgbieu.cb_save", "click");      /* asks for the file: LANDUI_SAVE below */
      LandUi_Do("TFbgbieu.Button1", "click");      /* OK */
    }
    return 0; /* a form still open now is closed as by its close box */
  case LANDUI_MESSAGE:
    ++u->messages;
    printf("  message: %s\n", utf8FromTcvn3(text, bytes, sizeof bytes));
    return 1; /* OK */
  case LANDUI_SAVE:
    snprintf(path, sizeof path, "%s/hoa_binh.xlw", u->output);
    LandUi_Set("FileDialog.FileName", path);
    return 1;
  default:
    return 2; /* input boxes and open dialogs: cancelled */
  }
}

/* ---- landtool: the one nearest segment

   Qltoado2_timdtgannhat gives the candidates (segments with an end in the
   window of half-width radius * 100), in no order of distance; the host
   measures each one and keeps the nearest. Writes its handle into out and
   returns 1, or 0 when there is no candidate. */
static double distance2(double px, double py, int x1, int y1, int x2, int y2) {
  double dx = x2 - x1, dy = y2 - y1, t = 0, ex, ey;
  if (dx != 0 || dy != 0) t = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  ex = px - (x1 + t * dx);
  ey = py - (y1 + t * dy);
  return ex * ex + ey * ey;
}

static int nearestSegment(int x, int y, int radius, char *out, size_t size) {
  int high = Qltoado2_timdtgannhat(x, y, &radius), i, x1, y1, x2, y2;
  double best = -1;
  char handle[64];
  out[0] = '\0';
  for (i = 0; i <= high; ++i) {
    /* The handle lives in landtool's main result string: copied first. */
    strncpy(handle, QlToado2_TraveHand(i), sizeof handle - 1);
    handle[sizeof handle - 1] = '\0';
    if (handle[0] != '\0' && Qltoado2_Travedoanthang(handle, &x1, &y1, &x2, &y2) == 1) {
      double d = distance2(x, y, x1, y1, x2, y2);
      if (best < 0 || d < best) {
        best = d;
        strncpy(out, handle, size - 1);
        out[size - 1] = '\0';
      }
    }
  }
  return best >= 0;
}

/* ---- the job */

struct Push {
  int labels, linked, differ;
};

static void pushLabel(const char *line, void *user) {
  struct Push *p = (struct Push *)user;
  char soct[32], dt[32], lrd[16], hsoct[16], hdt[16], hlrd[16], hsdl[16];
  int soql = QlThua_DocDl1Thua(1, line); /* update: a label pushed twice stays one record */
  ++p->labels;
  /* The label's texts as the drawing holds them: linked to the record, each
     compared with it (0 the same, -1/-2/-3 parcel number/area/land type differ). */
  field(line, 5, soct, sizeof soct);
  field(line, 6, dt, sizeof dt);
  field(line, 7, lrd, sizeof lrd);
  field(line, 18, hsoct, sizeof hsoct);
  field(line, 19, hdt, sizeof hdt);
  field(line, 20, hlrd, sizeof hlrd);
  field(line, 21, hsdl, sizeof hsdl);
  if (QlThua_CapnhatSDL(soql, 1, hsoct, soct) != 0) ++p->differ;
  if (QlThua_CapnhatSDL(soql, 2, hdt, dt) != 0) ++p->differ;
  if (QlThua_CapnhatSDL(soql, 3, hlrd, lrd) != 0) ++p->differ;
  QlThua_CapnhatSDL(soql, 4, hsdl, "");
  p->linked += 4;
}

static int sheets;
static void pushSheet(const char *line, void *user) {
  int toso = 0, tyle = 0;
  double dtbao = 0;
  (void)user;
  if (sscanf(line, "%d\t%d\t%lf", &toso, &tyle, &dtbao) == 3)
    QlThua_AddDtTo(sheets++ == 0 ? 0 : 1, toso, tyle, dtbao); /* 0: the first empties the sheet table */
}

static int fileExists(const char *folder, const char *name) {
  char path[1024];
  FILE *f;
  snprintf(path, sizeof path, "%s/%s", folder, name);
  f = fopen(path, "rb");
  if (f) fclose(f);
  return f != NULL;
}

int main(int argc, char **argv) {
  struct User user;
  struct Push push = {0, 0, 0};
  const char *commune, *line, *got;
  char copy[1024], acad[16], value[64], what[256];
  int count = -1, changed = -1, total, lines = 0, code, n, corrected = 0;

  if (argc != 3) {
    fprintf(stderr, "usage: host <commune folder> <output folder>\n");
    return 2;
  }
  commune = argv[1];
  user.step = EDITING;
  user.output = argv[2];
  user.messages = 0;

  printf("1. decimal separator\n");
  check(KtDecimalSeparator() == 1, "the decimal symbol is \".\"");

  printf("2. the register and its labels\n");
  LandUi_SetHandler(onUser, &user);
  QlThua_CreateForm("H\xDF" "a B\xD7" "nh", "\xA7\xAB" "ng S\xAC" "n", "L\xA9" "m Giang");

  printf("3. the labels' texts linked\n");
  n = eachLine(commune, "labels.txt", pushLabel, &push);
  check(n == 301 && push.labels == 301, "301 labels pushed");
  check(QlThua_length(0) == 301, "301 records in the register");
  sprintf(what, "%d texts linked, %d differ from the register", push.linked, push.differ);
  check(push.differ == 0, what);

  printf("4. sheet areas\n");
  check(eachLine(commune, "sheets.txt", pushSheet, NULL) == 4, "4 sheets");

  printf("5. the parcel editor\n");
  /* Linking marked every record changed: the editor's "write the changes"
     command asks for all of them, with the two corrections. */
  code = QlThua_ShowForm("", 0, &count);
  check(code == 14, "action code 14: write the changes into the drawing");
  check(count == 301, "*count: the 301 records in view");

  printf("6. the write-back walk\n");
  line = QlThua_KtCapnhatThua(0, &changed);
  total = changed;
  while (line[0] != '\0') {
    /* The line lives in the main result string until the next export that
       returns a string: copy it before calling another. */
    strncpy(copy, line, sizeof copy - 1);
    copy[sizeof copy - 1] = '\0';
    ++lines;
    field(copy, 1, acad, sizeof acad);
    if (strcmp(acad, "2FE5") == 0 && strcmp(field(copy, 9, value, sizeof value), "Tr\xAD\xAC" "ng V\xA8" "n") == 0)
      ++corrected;
    if (strcmp(acad, "3535") == 0 && strcmp(field(copy, 6, value, sizeof value), "512.5") == 0) ++corrected;
    /* ... the host rewrites the label copy[0..] names from the line ... */
    line = QlThua_KtCapnhatThua(1, &changed); /* *changed is 0 on these calls */
  }
  sprintf(what, "%d lines walked back, *count %d on the first call", lines, total);
  check(lines == 301 && total == 301, what);
  check(corrected == 2, "the two corrections are in their lines");
  check(QlThua_KtCapnhatThua(0, &changed)[0] == '\0' && changed == 0, "nothing is left to write back");

  printf("7. the annexes\n");
  user.step = ANNEXES;
  user.messages = 0;
  QlThua_ShowForm("", 0, &count);
  sprintf(what, "%d messages: the land types outside the annex template", user.messages);
  check(user.messages == 3, what);
  got = LandUi_Get("Excel.Workbooks.Count");
  check(got && strcmp(got, "9") == 0, "9 workbooks");
  check(fileExists(user.output, "hoa_binh_pl14.xlsx") && fileExists(user.output, "hoa_binh_pl13a_To4.xlsx") &&
            fileExists(user.output, "hoa_binh.xlw"),
        "annex 14, annex 13a of sheet 4 and the workspace are written");

  printf("8. release\n");
  FreeFormBd1();
  LandUi_SetHandler(NULL, NULL);
  check(LandUi_Get("TFqlThua") == NULL, "the editor is gone");

  printf("9. landtool: the segment index\n");
  Qltoado2_CreateForm(5); /* the second pass widens the window by 5 * 100 */
  Qltoado2_add("S1", 0, 0, 1000, 0, 1, 0);
  Qltoado2_add("S2", 0, 500, 1000, 500, 1, 0);
  Qltoado2_add("S3", 5000, 5000, 6000, 5000, 1, 0);
  Qltoado2_add("S4", 980, 3000, 980, 4000, 1, 0);
  Qltoado2_AddIndex(1);
  {
    int radius = 10; /* a window of half-width 10 * 100 around the point */
    char nearest[64];
    int high = Qltoado2_timdtgannhat(980, 480, &radius);
    /* The candidates: the segments with an end in the window (S1 and S2),
       not ordered by distance. */
    sprintf(what, "candidates near (980, 480): %d, the radius widened to %d", high + 1, radius);
    check(high == 1 && radius == 20, what);
    check(nearestSegment(980, 480, 10, nearest, sizeof nearest) && strcmp(nearest, "S2") == 0,
          "the segment nearest to (980, 480) is S2");
    /* S4 passes 500 units from (980, 2500) but its ends are 500 and 1500
       away: a radius of 4 (400 units) does not find it, 6 does. */
    check(!nearestSegment(980, 2500, 4, nearest, sizeof nearest), "radius 4 finds no end near (980, 2500)");
    check(nearestSegment(980, 2500, 6, nearest, sizeof nearest) && strcmp(nearest, "S4") == 0,
          "radius 6 finds S4");
  }

  printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}
