/* Prints every accessible of the process PID, one a line: role, "selected" and "showing"
   states, name. Usage: accessible-tree PID */
#include <atspi/atspi.h>
#include <stdio.h>
#include <stdlib.h>

/* Prints the node before its children, so the output is in depth-first order. The caller keeps
   ownership of node; depth only limits the recursion and is not printed. */
static void walk(AtspiAccessible *node, int depth) {
    gchar *role = atspi_accessible_get_role_name(node, NULL), *name = atspi_accessible_get_name(node, NULL);
    AtspiStateSet *states = atspi_accessible_get_state_set(node);
    printf("%s\t%s%s\t%s\n", role ? role : "", atspi_state_set_contains(states, ATSPI_STATE_SELECTED) ? "selected " : "",
           atspi_state_set_contains(states, ATSPI_STATE_SHOWING) ? "showing" : "", name ? name : "");
    g_free(role);
    g_free(name);
    g_object_unref(states);
    /* A node at depth 64 is still printed, but its count becomes 0, so nothing below it is visited
       and a cyclic tree cannot recurse forever. */
    gint count = depth < 64 ? atspi_accessible_get_child_count(node, NULL) : 0;
    for (gint index = 0; index < count; ++index) {
        AtspiAccessible *child = atspi_accessible_get_child_at_index(node, index, NULL);
        if (child) {
            walk(child, depth + 1);
            g_object_unref(child);
        }
    }
}
int main(int argc, char **argv) {
    if (argc != 2 || atspi_init() < 0) return 1;
    AtspiAccessible *desktop = atspi_get_desktop(0);
    /* The count is read again on each pass, since applications can come and go meanwhile. With no
       matching process, nothing is printed and the exit status is still 0. */
    for (gint index = 0; index < atspi_accessible_get_child_count(desktop, NULL); ++index) {
        AtspiAccessible *application = atspi_accessible_get_child_at_index(desktop, index, NULL);
        if (application && atspi_accessible_get_process_id(application, NULL) == (guint)atoi(argv[1]))
            walk(application, 0);
    }
    return 0;
}
