@is-installed
@is-occupied
id
name
type
